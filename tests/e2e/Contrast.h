#pragma once
// The contrast of a letter against what is right around it, measured on a screenshot:
// the disc is the ring at 42 to 48 % of the letter's box from its centre, the glyph the
// tenth of the inner box's pixels that stand out most from the disc.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace lollan::test {

// Relative luminance of an sRGB pixel.
inline double luminance(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    auto lin = [](std::uint8_t c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

inline double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

struct Picture {
    SDL_Surface* s = nullptr;
    explicit Picture(const std::filesystem::path& file) {
        if (SDL_Surface* raw = IMG_Load(file.string().c_str())) {
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Picture() { SDL_FreeSurface(s); }
    // Screen space is y-up from the bottom-left; the picture's rows run down.
    double at(int x, int yUp) const {
        const int y = s->h - 1 - yUp;
        const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        return luminance(p[0], p[1], p[2]);
    }
};

// The letter at (cx, cy), in screen units, with a box of `box` units.
inline double letterContrast(const Picture& pic, double cx, double cy, double box) {
    std::vector<double> ring, inner;
    const int r = int(box * 0.5);
    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
            const double d = std::hypot(dx, dy) / box;
            const double l = pic.at(int(cx) + dx, int(cy) + dy);
            if (d >= 0.42 && d <= 0.48) ring.push_back(l);
            if (std::abs(dx) <= box * 0.3 && std::abs(dy) <= box * 0.3) inner.push_back(l);
        }
    }
    const double disc = median(ring);
    std::sort(inner.begin(), inner.end(),
              [disc](double a, double b) { return std::abs(a - disc) > std::abs(b - disc); });
    inner.resize(inner.size() / 10);
    const double glyph = median(inner);
    return (std::max(glyph, disc) + 0.05) / (std::min(glyph, disc) + 0.05);
}

}  // namespace lollan::test
