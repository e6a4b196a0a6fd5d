#pragma once
// The shipped scene with its texts measured by the real fonts, as the game draws them:
// a software renderer at 720 x 1280 measures, and the scene's text fitter fits.
#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

#include "ShippedSceneFixture.h"
#include "platform/sdl/SceneRenderer.h"
#include "ui/TextFitter.h"

namespace lollan {

struct MeasuredScene : ShippedScene {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SceneRenderer> renderer;
    TextFitter* fitter = nullptr;

    MeasuredScene() {
        TTF_Init();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<SceneRenderer>(sdl, kShipped);
        engine.scene().context().textMeasurer = renderer.get();
        fitter = engine.scene().findComponent<TextFitter>();
    }
    ~MeasuredScene() override {
        for (Node* root : engine.scene().roots()) root->destroy();
        engine.scene().flush();
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
};

}  // namespace lollan
