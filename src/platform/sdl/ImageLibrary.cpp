#include "platform/sdl/ImageLibrary.h"

#include <dlfcn.h>

#include "platform/core/Log.h"

namespace lollan {
namespace {

ImageLibrary load() {
    ImageLibrary lib;
    // Never closed: surfaces it made may live until the process ends.
    void* handle = dlopen("libSDL2_image-2.0.so.0", RTLD_LAZY | RTLD_LOCAL);
    if (!handle) {
        lib.error = std::string("SDL2_image cannot be loaded: ") + dlerror();
    } else {
        lib.loadRw = reinterpret_cast<decltype(lib.loadRw)>(dlsym(handle, "IMG_Load_RW"));
        lib.savePng = reinterpret_cast<decltype(lib.savePng)>(dlsym(handle, "IMG_SavePNG"));
        lib.ok = lib.loadRw && lib.savePng;
        if (!lib.ok) lib.error = "SDL2_image lacks a function the game calls";
    }
    if (!lib.ok) sharedLog().error("pictures: " + lib.error);
    return lib;
}

}  // namespace

const ImageLibrary& imageLibrary() {
    static const ImageLibrary lib = load();
    return lib;
}

}  // namespace lollan
