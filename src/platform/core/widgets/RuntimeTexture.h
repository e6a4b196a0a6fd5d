#pragma once
// Pixels made while the game runs (video frames), shown by a RawImage. The owner
// replaces the picture on the main thread; the renderer uploads it again only when
// version() moved on, so an unchanged frame costs no upload.
//
// Pixels are 32-bit words 0xAARRGGBB in the machine's byte order, rows top first.
#include <cstdint>
#include <utility>
#include <vector>

namespace lollan {

class RuntimeTexture {
public:
    RuntimeTexture() = default;
    RuntimeTexture(const RuntimeTexture&) = delete;
    RuntimeTexture& operator=(const RuntimeTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }
    // Every pixel fully opaque, so it can be drawn without blending.
    bool opaque() const { return opaque_; }
    // 0 until the first picture; one more for every picture since.
    std::uint64_t version() const { return version_; }
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }

    // Takes `pixels` (width * height words) and hands the previous buffer back in it,
    // so a producer can recycle buffers instead of copying frames.
    void swapPicture(int width, int height, std::vector<std::uint32_t>& pixels, bool opaque = true) {
        width_ = width;
        height_ = height;
        opaque_ = opaque;
        pixels_.swap(pixels);
        ++version_;
    }

private:
    int width_ = 0;
    int height_ = 0;
    bool opaque_ = true;
    std::uint64_t version_ = 0;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace lollan
