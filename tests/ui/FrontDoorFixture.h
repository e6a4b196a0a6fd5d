#pragma once
// The front door's shipped panels (intro, consent, name entry, main menu, mode menu,
// toast) loaded from assets/scenes/panels under a test Canvas, on a booted game state.
// What they open by name is there as plain noting panels; the game timers are a fake
// that notes the wheel cooldowns it is asked for, and the random bonus one that never
// takes a press (a test swaps in its own).
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "net/UserSync.h"
#include "platform/core/Gradient.h"
#include "platform/core/loader/ComponentRegistry.h"
#include "platform/core/loader/SceneLoader.h"
#include "platform/desktop/video/NullVideoBackend.h"
#include "platform/services/video/VideoPlayer.h"
#include "ui/IGameTimers.h"
#include "ui/IRandomRewards.h"
#include "ui/ShellFixture.h"
#include "ui/UiComponents.h"
#include "ui/toast/Toast.h"

namespace lollan::testing {

class FakeTimers : public ComponentBase<FakeTimers, PanelBase>, public IGameTimers {
public:
    std::vector<int> wheelStarts;
    void startWheel(int leftTime) override { wheelStarts.push_back(leftTime); }
};

class NoRandomBonus : public ComponentBase<NoRandomBonus, PanelBase>, public IRandomRewards {
public:
    bool showRandomRewardPanel() override { return false; }
};

inline const std::filesystem::path kScenes = std::filesystem::path(LOLLAN_ASSET_DIR) / "scenes";

class FrontDoorFixture : public StateFixture {
protected:
    // The panels opened by name that this fixture stands in for.
    static std::vector<std::string> namedPanels() {
        return {"Ca_Daily", "Ca_SpinWheel",   "Ca_RecoverLife", "Ca_Cash",   "Ca_Store",
                "Ca_VIP",   "Ca_Story1Panel", "Ca_Free1Panel",  "Ca_Setting"};
    }

    FrontDoorFixture() {
        syncUserOnSave(session);
        boot();
    }

    // Builds the scene: `prefabs` (below assets/scenes/panels) under Canvas in that order,
    // with the noting panels, the fake timers and the toast.
    void load(const std::vector<std::string>& prefabs) {
        registerCoreComponents(registry);
        registry.add<Gradient>("Gradient");
        registerUiComponents(registry);
        registerVideoPlayer(registry, video, audio);
        registry.add<NotingPanel>("NotingPanel");
        registry.add<FakeTimers>("FakeTimers");
        registry.add<NoRandomBonus>("NoRandomBonus");
        loader = std::make_unique<SceneLoader>(registry);
        Engine::Services s;
        s.clock = &clock;
        s.random = &random;
        s.loader = loader.get();
        engine.setServices(s);
        wire(engine.scene());

        auto manager = std::make_unique<SoundManager>(&audio, LOLLAN_ASSET_DIR);
        sound = static_cast<SoundManager*>(engine.scene().createRoot("SoundManager")->addComponent(std::move(manager)));

        nlohmann::json children = nlohmann::json::array();
        children.push_back({{"name", "Ca_GameController"}, {"components", {{{"class", "FakeTimers"}}}}});
        children.push_back(
            {{"name", "Ca_RandomRewards"}, {"active", false}, {"components", {{{"class", "NoRandomBonus"}}}}});
        for (const auto& name : namedPanels()) {
            if (std::find(prefabs.begin(), prefabs.end(), name + ".json") != prefabs.end()) continue;  // the real one
            children.push_back({{"name", name}, {"active", false}, {"components", {{{"class", "NotingPanel"}}}}});
        }
        for (const auto& extra : extraNodes) children.push_back(extra);
        for (const auto& p : prefabs) children.push_back({{"prefab", "panels/" + p}});
        children.push_back({{"prefab", "panels/Ca_Tips.json"}});
        const nlohmann::json doc = {{"roots",
                                     {{{"name", "Canvas"},
                                       {"anchorMin", {0, 0}},
                                       {"anchorMax", {1, 1}},
                                       {"sizeDelta", {0, 0}},
                                       {"children", children}}}}};
        loader->loadInto(engine.scene(), doc, kScenes, "front door");
        canvas = engine.scene().findRoot("Canvas");
        timers = canvas->findChild("Ca_GameController")->getComponent<FakeTimers>();
        toast = canvas->findChild("Ca_Tips")->getComponent<Toast>();
        session.registerAllPanels(engine.scene());
        step();
        soundsStarted();
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.step(Engine::kFixedStep);
    }
    void seconds(double s) { step(int(s * 60 + 0.5)); }

    Node* at(const std::string& path) { return engine.scene().findPath(path); }
    bool visible(const std::string& path) {
        Node* n = at(path);
        return n && n->activeInHierarchy();
    }
    template <class T>
    T* component(const std::string& path) {
        Node* n = at(path);
        return n ? n->getComponent<T>() : nullptr;
    }
    // A player's tap on the node: its click handlers, as the input router would call them.
    void tap(const std::string& path) {
        Node* n = at(path);
        ASSERT_NE(n, nullptr) << path;
        ASSERT_TRUE(n->activeInHierarchy()) << path << " is hidden";
        Vec2 centre = n->localToScreen(n->localRect().center());
        engine.input().pointerDown(centre, 0);
        step();
        engine.input().pointerUp(centre, 0);
        step();
    }
    std::vector<std::string> soundsStarted() {
        std::vector<std::string> out;
        for (const auto& r : audio.takeStarted()) out.push_back(r.request.label);
        return out;
    }
    // Texts of the toasts shown so far.
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        for (const auto& t : toast->shown()) out.push_back(t.text);
        return out;
    }
    int handOffs(const std::string& panel) const {
        return canvas->findChild(panel)->getComponent<NotingPanel>()->handOffs;
    }

    // More nodes for Canvas, placed before the prefabs.
    std::vector<nlohmann::json> extraNodes;
    NullAudioBackend audio{0.5};
    NullVideoBackend video{LOLLAN_ASSET_DIR};
    ComponentRegistry registry;
    std::unique_ptr<SceneLoader> loader;
    Engine engine;
    SoundManager* sound = nullptr;
    Node* canvas = nullptr;
    FakeTimers* timers = nullptr;
    Toast* toast = nullptr;
};

}  // namespace lollan::testing
