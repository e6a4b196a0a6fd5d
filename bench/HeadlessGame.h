#pragma once
// The whole game without a window, as the frame benchmarks drive it: the shipped scene
// on an engine with a fake clock, null sound and video, scripted ads and purchases, a
// throwaway data folder, drawn into SDL's software canvas. A benchmark sets what it
// needs on the session between construction and load().
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/ComponentSetup.h"
#include "economy/PurchaseDesk.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/loader/ComponentRegistry.h"
#include "platform/core/loader/SceneLoader.h"
#include "platform/core/scene/ScreenShape.h"
#include "platform/core/storage/Preferences.h"
#include "platform/core/storage/SaveFileManager.h"
#include "platform/core/storage/SpriteFolder.h"
#include "platform/core/time/Clock.h"
#include "platform/desktop/video/NullVideoBackend.h"
#include "platform/services/ads/ScriptedAdService.h"
#include "platform/services/audio/NullAudioBackend.h"
#include "platform/services/purchases/ScriptedPurchaseService.h"
#include "state/InitGame.h"
#include "state/Session.h"

#include "BenchSupport.h"

namespace lollan::bench {

struct HeadlessGame {
    inline static const std::filesystem::path kAssets = LOLLAN_ASSET_DIR;

    std::filesystem::path data;
    FakeClock clock{LocalDateTime{2026, 12, 24, 10, 0, 0}};
    Random random;
    std::unique_ptr<Preferences> prefs;
    std::unique_ptr<SaveFileManager> saves;
    GameServices services;
    Session session{services};
    NullAudioBackend audio{1.0};
    NullVideoBackend video{kAssets};
    ScriptedAdService ads;
    ScriptedPurchaseService purchases;
    PurchaseDesk desk{purchases};
    SpriteFolder sprites{kAssets};
    ComponentRegistry registry;
    std::unique_ptr<SceneLoader> loader;
    ScreenShape shape;
    SoftwareCanvas screen;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();

    // A first install's record, booted; `name` keeps two benchmarks' folders apart. With
    // `pixels` the screen takes the shape a device of that many pixels gives it.
    HeadlessGame(const std::string& name, std::uint64_t seed, std::optional<SDL_Point> pixels = std::nullopt)
        : data(std::filesystem::temp_directory_path() / ("lollan-" + name + "-" + std::to_string(getpid()))),
          random(seed),
          shape(pixels ? ScreenShape::fit({float(pixels->x), float(pixels->y)}, {}) : ScreenShape{}),
          screen(pixels ? *pixels : SDL_Point{720, 1280},
                 pixels ? SDL_Point{int(shape.screen.x), int(shape.screen.y)} : SDL_Point{0, 0}) {
        std::filesystem::create_directories(data);
        prefs = std::make_unique<Preferences>(data, clock, sharedLog());
        saves = std::make_unique<SaveFileManager>(data, clock, sharedLog());
        session.attach(*prefs, clock);
        session.attachRandom(&random);
        InitGame(&session).boot();
    }
    virtual ~HeadlessGame() {
        engine.reset();
        session.detach();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // The shipped scene on the engine, with the session as it stands now.
    void load() {
        registerGameComponents(registry, audio, video, ads, desk, kAssets);
        loader = std::make_unique<SceneLoader>(registry);
        Engine::Services s;
        s.clock = &clock;
        s.random = &random;
        s.prefs = prefs.get();
        s.saves = saves.get();
        s.loader = loader.get();
        s.textMeasurer = screen.renderer.get();
        s.sprites = &sprites;
        engine->setServices(s);
        engine->scene().setScreenSize(shape.screen);
        engine->scene().setSafeArea(shape.safeTop, shape.safeBottom);
        engine->scene().context().session = &session;
        engine->scene().context().services = &services;
        engine->scene().context().textScale = session.access().textScale();
        loader->loadInto(engine->scene(), kAssets / "scenes" / "Main_Grid.json");
    }
};

}  // namespace lollan::bench
