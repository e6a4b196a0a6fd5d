#pragma once
// What the drawing benchmarks share: the software canvas they draw into and a main()
// that keeps the font library up for the whole run.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

#include "platform/sdl/SceneRenderer.h"

namespace lollan::bench {

// SDL's software renderer at 720 x 1280, the size --headless and screenshots use, or
// at a phone's pixels showing a screen of `logical` units.
struct SoftwareCanvas {
    SDL_Surface* surface;
    SDL_Renderer* sdl;
    std::unique_ptr<SceneRenderer> renderer;

    explicit SoftwareCanvas(SDL_Point pixels = {720, 1280}, SDL_Point logical = {0, 0})
        : surface(SDL_CreateRGBSurfaceWithFormat(0, pixels.x, pixels.y, 32, SDL_PIXELFORMAT_ARGB8888)),
          sdl(SDL_CreateSoftwareRenderer(surface)),
          renderer(std::make_unique<SceneRenderer>(sdl, LOLLAN_ASSET_DIR)) {
        if (logical.x > 0) SDL_RenderSetLogicalSize(sdl, logical.x, logical.y);
    }
    ~SoftwareCanvas() {
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;
};

inline int runWithFonts(int argc, char** argv) {
    TTF_Init();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TTF_Quit();
    return 0;
}

}  // namespace lollan::bench
