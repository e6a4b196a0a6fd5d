// The game's entry as SDL's Android activity calls it: SDL_main in libmain.so, on the
// thread the activity starts. The desktop's main() only calls it.
#include <SDL_main.h>

#include "app/App.h"

extern "C" int SDL_main(int argc, char* argv[]) { return lollan::runApp(argc, argv); }
