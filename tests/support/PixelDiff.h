#pragma once
// Compares two pictures of the same size pixel by pixel, for tests that check a
// faster way of drawing gives the frame the slower way gives.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace lollan::test {

struct PixelDiff {
    int differing = 0;  // pixels with a channel further apart than the tolerance
    int worst = 0;      // largest channel difference seen
    int firstX = -1, firstY = -1;
    bool sameSize = true;

    std::string describe() const {
        if (!sameSize) return "sizes differ";
        return std::to_string(differing) + " pixels differ (worst channel " + std::to_string(worst) + ", first at " +
               std::to_string(firstX) + "," + std::to_string(firstY) + ")";
    }
};

// `tolerance`: the largest difference per channel (0..255) still taken as equal.
inline PixelDiff comparePixels(SDL_Surface* a, SDL_Surface* b, int tolerance) {
    PixelDiff d;
    if (a->w != b->w || a->h != b->h) {
        d.sameSize = false;
        d.differing = std::max(a->w * a->h, b->w * b->h);
        return d;
    }
    SDL_Surface* ca = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* cb = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_ARGB8888, 0);
    for (int y = 0; y < ca->h; ++y) {
        const auto* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(ca->pixels) + y * ca->pitch);
        const auto* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(cb->pixels) + y * cb->pitch);
        for (int x = 0; x < ca->w; ++x) {
            if (ra[x] == rb[x]) continue;
            int far = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                far = std::max(far, std::abs(int((ra[x] >> shift) & 255) - int((rb[x] >> shift) & 255)));
            }
            d.worst = std::max(d.worst, far);
            if (far > tolerance) {
                if (d.differing == 0) {
                    d.firstX = x;
                    d.firstY = y;
                }
                ++d.differing;
            }
        }
    }
    SDL_FreeSurface(ca);
    SDL_FreeSurface(cb);
    return d;
}

}  // namespace lollan::test
