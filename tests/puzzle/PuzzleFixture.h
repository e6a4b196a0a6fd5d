#pragma once
// The shipped puzzle screen (assets/scenes/game.json) on a headless engine, over a
// small pack of fixture levels and word list written to a temporary asset folder.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Gradient.h"
#include "platform/core/Random.h"
#include "platform/core/loader/ComponentRegistry.h"
#include "platform/core/loader/SceneLoader.h"
#include "platform/core/storage/SaveFileManager.h"
#include "platform/core/time/Clock.h"
#include "puzzle/PuzzleComponents.h"
#include "puzzle/controller/PuzzleController.h"
#include "puzzle/screen/UIController.h"
#include "state/Session.h"
#include "support/TempDir.h"

namespace lollan::testing {

// Fixture levels, in game order:
//  1 "cross"   grid 2x3: CAT across row 0, TO down column 2 (T shared; coins on C and O).
//  2 "list"    list: BE (coins), ACE, BED.
//  3 "hints"   grid 3x4: SEAT across row 0, EAT down column 1, TEA down column 3.
//  4 "shared"  grid 3x3: DOG across row 0, GOD down column 2, one coin on their shared G.
inline std::map<std::string, std::string> fixtureLevels() {
    return {
        {"cross", R"({"id":"cross","type":0,"letters":"CATO","rowCount":2,"colCount":3,"words":[
            {"word":"CAT","awardCoins":true,"vertical":false,"rowIndex":0,"colIndex":0,"coinIndices":[0]},
            {"word":"TO","awardCoins":true,"vertical":true,"rowIndex":0,"colIndex":2,"coinIndices":[1]}]})"},
        {"list", R"({"id":"list","type":1,"letters":"BEDA","words":[
            {"word":"BED","awardCoins":false},{"word":"BE","awardCoins":true},{"word":"ACE","awardCoins":false}]})"},
        {"hints", R"({"id":"hints","type":0,"letters":"TEAS","rowCount":3,"colCount":4,"words":[
            {"word":"SEAT","awardCoins":false,"vertical":false,"rowIndex":0,"colIndex":0,"coinIndices":[]},
            {"word":"EAT","awardCoins":false,"vertical":true,"rowIndex":0,"colIndex":1,"coinIndices":[]},
            {"word":"TEA","awardCoins":false,"vertical":true,"rowIndex":0,"colIndex":3,"coinIndices":[]}]})"},
        {"shared", R"({"id":"shared","type":0,"letters":"ODG","rowCount":3,"colCount":3,"words":[
            {"word":"DOG","awardCoins":true,"vertical":false,"rowIndex":0,"colIndex":0,"coinIndices":[2]},
            {"word":"GOD","awardCoins":true,"vertical":true,"rowIndex":0,"colIndex":2,"coinIndices":[0]}]})"},
    };
}

inline std::string fixturePacks() {
    return R"({"packs":[{"packName":"One","color":"#4f20aa","categories":[
        {"displayName":"First","levels":["cross","list"]},
        {"displayName":"Second","levels":["hints","shared"]}]}]})";
}

struct PuzzleScreen {
    TempDir assets{"puzzle"};
    TempDir data{"puzzle"};
    FakeClock clock;
    Random random{20261223};
    // Outlives the engine: the controller unregisters from it when the scene goes.
    std::unique_ptr<SaveFileManager> saves;
    ComponentRegistry registry;
    std::unique_ptr<SceneLoader> loader;
    GameServices services;
    Session session{services};
    Engine engine;
    Node* game = nullptr;
    std::filesystem::path assetDir_;

    explicit PuzzleScreen(const std::string& dictionary = "Act\r\ncot\nbad\ndab\nbead\nsea\neats\n") {
        for (const auto& [id, text] : fixtureLevels()) assets.write("levels/" + id + ".json", text);
        assets.write("packs.json", fixturePacks());
        assets.write("words/dictionary.txt", dictionary);
        open();
    }
    // Over the shipped packs, levels and word list instead.
    struct Shipped {};
    explicit PuzzleScreen(Shipped) : assetDir_(LOLLAN_ASSET_DIR) { open(); }

    // Builds the screen anew over the same data folder (a restart of the game).
    void open() {
        if (game) {
            saves->onExit();
            game->destroy();
            engine.step(Engine::kFixedStep);
            game = nullptr;
        }
        saves = std::make_unique<SaveFileManager>(data.path(), clock, sharedLog());
        registry = ComponentRegistry();
        registerCoreComponents(registry);
        registry.add<Gradient>("Gradient");
        registerPuzzleComponents(registry, assetDir_.empty() ? assets.path() : assetDir_);
        loader = std::make_unique<SceneLoader>(registry);
        Engine::Services s;
        s.clock = &clock;
        s.random = &random;
        s.saves = saves.get();
        s.loader = loader.get();
        engine.setServices(s);
        engine.scene().context().session = &session;
        engine.scene().context().services = &services;
        auto roots = loader->loadInto(engine.scene(), std::filesystem::path(LOLLAN_ASSET_DIR) / "scenes/game.json");
        game = roots.at(0);
        // The screen comes up as the home screen's play button brings it: the controller
        // starts and continues the player's next level.
        game->setActive(true);
        gc().waitForDictionary(5000);
        step();
    }

    PuzzleController& gc() { return *game->getComponent<PuzzleController>(); }
    UIController& ui() { return *game->getComponent<UIController>(); }

    void play(int level) {
        ui().playLevel(level);
        gc().waitForDictionary(5000);
        step();
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.step(Engine::kFixedStep);
    }
    void seconds(double s) { step(int(s / Engine::kFixedStep) + 1); }
};

}  // namespace lollan::testing
