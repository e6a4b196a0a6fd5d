// The desktop loader. It answers --help and --version itself, so those map none of the
// game's hundred-odd shared libraries; any other line runs the game in libmain.so (the
// shared object a phone loads) through the same SDL_main entry.
#include <dlfcn.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"

int main(int argc, char* argv[]) {
    const auto parsed = lollan::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto text = lollan::informationText(parsed)) {
        std::fputs(text->c_str(), stdout);
        return 0;
    }
    // Found through the loader's run path: beside it in the build tree, the package's
    // library folder once installed.
    void* game = dlopen("libmain.so", RTLD_LAZY | RTLD_LOCAL);
    if (!game) {
        std::fprintf(stderr, "lollan: cannot load the game: %s\n", dlerror());
        return 1;
    }
    using Entry = int (*)(int, char**);
    const auto entry = reinterpret_cast<Entry>(dlsym(game, "SDL_main"));
    if (!entry) {
        std::fprintf(stderr, "lollan: libmain.so has no SDL_main: %s\n", dlerror());
        return 1;
    }
    return entry(argc, argv);
}
