#include "platform/sdl/ImageLibrary.h"

#include "platform/core/Log.h"
#include "platform/core/SharedLibrary.h"

namespace lollan {
namespace {

ImageLibrary load() {
    ImageLibrary lib;
    // Never closed: surfaces it made may live until the process ends.
    SharedLibrary handle("libSDL2_image-2.0.so.0", "SDL2_image");
    handle.bind(lib.loadRw, "IMG_Load_RW");
    handle.bind(lib.savePng, "IMG_SavePNG");
    lib.error = handle.error();
    lib.ok = lib.error.empty();
    if (!lib.ok) sharedLog().error("pictures: " + lib.error);
    return lib;
}

}  // namespace

const ImageLibrary& imageLibrary() {
    static const ImageLibrary lib = load();
    return lib;
}

}  // namespace lollan
