// The desktop loader: everything else is in libmain, as on a phone.
#include <SDL_main.h>

int main(int argc, char* argv[]) { return SDL_main(argc, argv); }
