// pixeldiff A.png B.png [TOLERANCE] [DIFF.png]
// Compares two screenshots of the same frame pixel by pixel. TOLERANCE (default 0) is
// the largest difference per channel still taken as equal. Writes DIFF.png, when named,
// with every differing pixel in red over a dimmed copy of A. Exit 0 when they match.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/PixelDiff.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr, "usage: pixeldiff A.png B.png [TOLERANCE] [DIFF.png]\n");
        return 2;
    }
    const int tolerance = argc >= 4 ? std::atoi(argv[3]) : 0;
    SDL_Surface* a = IMG_Load(argv[1]);
    SDL_Surface* b = IMG_Load(argv[2]);
    if (!a || !b) {
        std::fprintf(stderr, "pixeldiff: cannot read %s: %s\n", !a ? argv[1] : argv[2], IMG_GetError());
        return 2;
    }
    const lollan::test::PixelDiff d = lollan::test::comparePixels(a, b, tolerance);
    std::printf("%s: %s (tolerance %d)\n", argv[2], d.describe().c_str(), tolerance);
    if (argc == 5 && d.sameSize) {
        SDL_Surface* out = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_Surface* cb = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_ARGB8888, 0);
        for (int y = 0; y < out->h; ++y) {
            auto* ro = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
            const auto* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(cb->pixels) + y * cb->pitch);
            for (int x = 0; x < out->w; ++x) {
                int far = 0;
                for (int s = 0; s < 32; s += 8)
                    far = std::max(far, std::abs(int((ro[x] >> s) & 255) - int((rb[x] >> s) & 255)));
                ro[x] = far > tolerance ? 0xffff0000u : (0xff000000u | ((ro[x] >> 2) & 0x3f3f3fu));
            }
        }
        if (IMG_SavePNG(out, argv[4]) != 0) std::fprintf(stderr, "pixeldiff: cannot write %s\n", argv[4]);
        SDL_FreeSurface(out);
        SDL_FreeSurface(cb);
    }
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    return d.differing == 0 && d.sameSize ? 0 : 1;
}
