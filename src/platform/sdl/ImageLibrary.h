#pragma once
// SDL2_image, opened at the first picture loaded or saved rather than at start: its
// decoders bring libraries (TIFF, WebP, JPEG XL, AVIF, ...) that a headless start, which
// draws nothing, never uses.
#include <string>

#include <SDL.h>

namespace lollan {

struct ImageLibrary {
    SDL_Surface* (*loadRw)(SDL_RWops* stream, int freeStream) = nullptr;
    int (*savePng)(SDL_Surface* surface, const char* file) = nullptr;
    bool ok = false;
    std::string error;  // why it did not load
};

// The process's one SDL2_image; loaded once, on the first call.
const ImageLibrary& imageLibrary();

}  // namespace lollan
