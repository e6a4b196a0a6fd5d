#pragma once
// The pictures of the intro clip, one PNG per frame (frame0000.png, ...).
#include <filesystem>
#include <functional>

#include "Canvas.h"

namespace lollan::sprites {

using SavePng = std::function<bool(const Canvas&, const std::filesystem::path&)>;

struct IntroClip {
    std::filesystem::path folder;
    std::filesystem::path boldFont;  // DejaVu Sans Bold from assets/fonts
    int width = 360, height = 640;
    int fps = 30;
    double seconds = 5.0;
};

bool writeIntroFrames(const IntroClip& clip, const SavePng& save);

}  // namespace lollan::sprites
