// The desktop loader. It answers --help and --version itself, so those map none of the
// game's hundred-odd shared libraries; any other line runs the game in libmain.so (the
// shared object a phone loads) through the same SDL_main entry.
#include <dlfcn.h>
#include <unistd.h>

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
    // Beside the loader in the build tree, named by its full path: a sanitizer's dlopen
    // looks names up from its own library, not through the loader's run path. Installed,
    // the run path names the package's library folder.
    void* game = nullptr;
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) {
        std::string beside(self, static_cast<std::size_t>(n));
        beside = beside.substr(0, beside.rfind('/') + 1) + "libmain.so";
        if (access(beside.c_str(), R_OK) == 0) game = dlopen(beside.c_str(), RTLD_LAZY | RTLD_LOCAL);
    }
    if (!game) game = dlopen("libmain.so", RTLD_LAZY | RTLD_LOCAL);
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
