#pragma once
// A booted game (temporary data folder, fixed date) on a headless engine with the
// shipped level-screen prefabs under "Canvas", over small fixture levels: the puzzle
// screen, the ads component on a scripted service, the toast, the level rules and
// their overlays. Each test fixture names the other panels it needs (the maps, the
// lives panel, the store) as prefabs or as stand-ins.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/ads/RewardedAds.h"
#include "net/UserSync.h"
#include "platform/core/Engine.h"
#include "platform/core/Gradient.h"
#include "platform/core/Log.h"
#include "platform/core/loader/ComponentRegistry.h"
#include "platform/core/loader/SceneLoader.h"
#include "platform/core/storage/SaveFileManager.h"
#include "platform/core/widgets/Text.h"
#include "platform/services/ads/ScriptedAdService.h"
#include "platform/services/audio/NullAudioBackend.h"
#include "play/LevelScreen.h"
#include "play/PlayComponents.h"
#include "puzzle/PuzzleComponents.h"
#include "puzzle/PuzzleFixture.h"
#include "puzzle/controller/LevelSaveData.h"
#include "puzzle/controller/PuzzleController.h"
#include "puzzle/level/LevelData.h"
#include "state/StateFixture.h"
#include "support/StandInPanel.h"
#include "ui/SoundManager.h"
#include "ui/UiComponents.h"
#include "ui/toast/Toast.h"

namespace lollan::testing {

// The puzzle's four fixture levels (PuzzleFixture.h) are puzzles 1 to 4; puzzle 5 is
// "listen", a list of 8 words over 6 letters (a budget of 220 s).
inline void writeLevelAssets(TempDir& assets) {
    for (const auto& [id, text] : fixtureLevels()) assets.write("levels/" + id + ".json", text);
    assets.write("levels/listen.json", R"({"id":"listen","type":1,"letters":"LISTEN","words":[
        {"word":"SILENT","awardCoins":false},{"word":"LIST","awardCoins":false},{"word":"TILE","awardCoins":false},
        {"word":"LINE","awardCoins":false},{"word":"NEST","awardCoins":false},{"word":"TEN","awardCoins":false},
        {"word":"SIT","awardCoins":false},{"word":"LET","awardCoins":false}]})");
    assets.write("packs.json", R"({"packs":[{"packName":"One","color":"#4f20aa","categories":[
        {"displayName":"First","levels":["cross","list"]},
        {"displayName":"Second","levels":["hints","shared","listen"]}]}]})");
    assets.write("words/dictionary.txt", "act\ncot\nbad\ndab\nsea\neats\n");
}

// A prefab of the shipped scenes, as a child entry of "Canvas".
inline nlohmann::json prefab(const std::string& file) { return {{"prefab", file}}; }
// A hidden panel node carrying a component of that class.
inline nlohmann::json panelOf(const std::string& name, const std::string& cls) {
    return {{"name", name}, {"active", false}, {"components", nlohmann::json::array({{{"class", cls}}})}};
}

class LevelFixture : public StateFixture {
protected:
    static constexpr double kFrame = Engine::kFixedStep;

    LevelFixture() {
        syncUserOnSave(session);
        boot();
        writeLevelAssets(assets);
    }

    // Builds the scene: the panels every level needs, then `more` under "Canvas".
    void build(const std::vector<nlohmann::json>& more,
               const std::function<void(ComponentRegistry&)>& registerMore = {}) {
        saves = std::make_unique<SaveFileManager>(dir.path(), clock, sharedLog());
        registerCoreComponents(registry);
        registry.add<Gradient>("Gradient");
        registerSoundManager(registry, audio, LOLLAN_ASSET_DIR);
        registerUiComponents(registry);
        registerPuzzleComponents(registry, assets.path());
        registerAdsComponents(registry, ads);
        registerPlayComponents(registry);
        // The menus are only where the levels lead back to.
        registerStandInPanel(registry, "TestMenu");
        if (registerMore) registerMore(registry);
        loader = std::make_unique<SceneLoader>(registry);
        Engine::Services s;
        s.clock = &clock;
        s.random = &random;
        s.saves = saves.get();
        s.loader = loader.get();
        engine.setServices(s);
        wire(engine.scene());

        nlohmann::json children = nlohmann::json::array(
            {prefab("game.json"),
             prefab("panels/Ca_AdsHelp.json"),
             {{"name", "Ca_GameController"},
              {"components",
               nlohmann::json::array({{{"class", "Ca_GameController"}, {"adHelp", "/Canvas/Ca_AdsHelp"}}})}},
             panelOf("Ca_Mode1Menu", "TestMenu"),
             panelOf("Ca_CommonMenu", "TestMenu"),
             // The result of a level lives higher up; here it only has to open.
             panelOf("Ca_Rewards", "Ca_Rewards")});
        for (const auto& c : more) children.push_back(c);
        for (const char* p : {"panels/Ca_Gaming.json", "panels/Ca_GameStartMovie.json", "panels/Ca_PauseSetting.json",
                              "panels/Ca_GameOverMovie.json", "panels/Ca_Confirm.json", "panels/Ca_Tips.json"}) {
            children.push_back(prefab(p));
        }
        const nlohmann::json doc = {
            {"roots",
             {{{"name", "SoundManager"}, {"components", nlohmann::json::array({{{"class", "SoundManager"}}})}},
              {{"name", "Canvas"},
               {"anchorMin", {0, 0}},
               {"anchorMax", {1, 1}},
               {"sizeDelta", {0, 0}},
               {"children", children}}}}};
        loader->loadInto(engine.scene(), doc, std::filesystem::path(LOLLAN_ASSET_DIR) / "scenes", "level test scene");
        step();
        audio.takeStarted();
    }

    ~LevelFixture() override {
        // Timers and the ad service may hold callbacks into the scene: the scene goes first.
        engine.replaceRoots({});
        engine.step(kFrame);
    }

    Node* find(const std::string& path) { return engine.scene().findPath(path); }
    Node* panelNode(const std::string& name) { return find("Canvas/" + name); }
    template <class T>
    T& panel(const std::string& name) {
        return *panelNode(name)->getComponent<T>();
    }
    LevelScreen& gaming() { return panel<LevelScreen>("Ca_Gaming"); }
    PuzzleController& gc() { return *services.puzzle; }
    bool shown(const std::string& name) { return panelNode(name)->activeInHierarchy(); }
    std::string textAt(const std::string& path) { return find(path)->getComponent<Text>()->text(); }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.step(kFrame);
    }
    // Whole frames covering `s` seconds of game time.
    void seconds(double s) { step(int(s / kFrame + 0.5)); }

    // A tap at the centre of the node, as a finger would.
    void tap(const std::string& path) {
        Node* n = find(path);
        ASSERT_NE(n, nullptr) << path;
        ASSERT_TRUE(n->activeInHierarchy()) << path << " is hidden";
        engine.input().tap(n->localToScreen(n->localRect().center()));
        step();
    }

    // Every board word of the running puzzle, as the wheel would hand them over.
    void solve() {
        for (const WordData& w : gc().CurrentActiveLevel->levelData->Words()) gc().OnWordSelected(w.Word);
    }
    void wrongWord() { gc().OnWordSelected("ZZZ"); }

    std::vector<std::string> soundsStarted() {
        std::vector<std::string> out;
        for (const auto& r : audio.takeStarted()) out.push_back(r.request.label);
        return out;
    }
    std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (const auto& t : panel<Toast>("Ca_Tips").shown()) out.push_back(t.text + (t.good ? " (good)" : " (bad)"));
        return out;
    }
    // The stored record, as the next start would read it.
    nlohmann::json stored(const std::string& key) { return storedSaveData().at(key); }

    TempDir assets{"level"};
    NullAudioBackend audio{0.5};
    ScriptedAdService ads;
    std::unique_ptr<SaveFileManager> saves;
    ComponentRegistry registry;
    std::unique_ptr<SceneLoader> loader;
    Engine engine;
    LogCapture log;
};

}  // namespace lollan::testing
