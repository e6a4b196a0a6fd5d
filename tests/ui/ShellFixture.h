#pragma once
// A booted game state (temporary data folder, fixed date) with a headless engine, a
// silent sound manager and an empty "Canvas" to put panels under.
#include <memory>
#include <string>
#include <vector>

#include "net/UserSync.h"
#include "platform/core/Engine.h"
#include "platform/services/audio/NullAudioBackend.h"
#include "state/StateFixture.h"
#include "ui/PanelBase.h"
#include "ui/SoundManager.h"

namespace lollan::testing {

// A panel that notes every data hand-off it gets.
class NotingPanel : public ComponentBase<NotingPanel, PanelBase> {
public:
    int handOffs = 0;
    // What the base kept of the last hand-off.
    BaseInfo* info = nullptr;
    StoryLvList* lvList = nullptr;
    FreeLvList* freeLvList = nullptr;
    std::function<void()> duringHandOff;
    void initEnterData(BaseInfo& baseInfo, StoryLvList* list, FreeLvList& free) override {
        PanelBase::initEnterData(baseInfo, list, free);
        ++handOffs;
        info = curBaseInfo;
        lvList = _lvList;
        freeLvList = _freeLvList;
        if (duringHandOff) duringHandOff();
    }
    BaseInfo& recordOrSession() const { return record(); }
    const BaseInfo* kept() const { return curBaseInfo; }
};

class ShellFixture : public StateFixture {
protected:
    ShellFixture() {
        wire(engine.scene());
        syncUserOnSave(session);
        boot();
        auto manager = std::make_unique<SoundManager>(&audio);
        using T = SoundManager::SoundType;
        for (const char* id : {"linkFail", "btnClick", "back"})
            manager->soundInfos.push_back({id, "sounds/x.ogg", T::SoundEffect, false, 1.0f});
        for (const char* id : {"Gaming", "shop"})
            manager->soundInfos.push_back({id, "sounds/m.ogg", T::Music, false, 1.0f});
        sound = static_cast<SoundManager*>(engine.scene().createRoot("SoundManager")->addComponent(std::move(manager)));
        canvas = engine.scene().createRoot("Canvas");
        canvas->setAnchors({0, 0}, {1, 1});
        canvas->setSizeDelta({0, 0});
        engine.step(Engine::kFixedStep);
    }

    template <class T = NotingPanel>
    T* panel(const std::string& name, bool visible = true) {
        Node* n = canvas->createChild(name);
        n->setActive(visible);
        return n->addComponent<T>();
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.step(Engine::kFixedStep);
    }
    // Whole seconds as the frame loop runs them.
    void seconds(double s) { step(int(s * 60 + 0.5)); }

    // Labels of the sounds started since the last call.
    std::vector<std::string> soundsStarted() {
        std::vector<std::string> out;
        for (const auto& r : audio.takeStarted()) out.push_back(r.request.label);
        return out;
    }

    NullAudioBackend audio{0.5};
    Engine engine;
    SoundManager* sound = nullptr;
    Node* canvas = nullptr;
};

}  // namespace lollan::testing
