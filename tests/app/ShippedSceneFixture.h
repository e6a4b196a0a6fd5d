#pragma once
// The shipped main scene built with every component of the game, headless.
#include <filesystem>
#include <string>

#include "app/ComponentSetup.h"
#include "economy/PurchaseDesk.h"
#include "platform/core/Engine.h"
#include "platform/core/loader/SceneLoader.h"
#include "platform/core/storage/SpriteFolder.h"
#include "platform/desktop/video/NullVideoBackend.h"
#include "platform/services/ads/ScriptedAdService.h"
#include "platform/services/audio/NullAudioBackend.h"
#include "platform/services/purchases/ScriptedPurchaseService.h"
#include "state/StateFixture.h"

namespace lollan {

inline const std::filesystem::path kAssets = LOLLAN_ASSET_DIR;

struct ShippedScene : testing::StateFixture {
    NullAudioBackend audio;
    NullVideoBackend clips{kAssets};
    ScriptedAdService ads;
    ScriptedPurchaseService purchases;
    PurchaseDesk desk{purchases};
    ComponentRegistry registry;
    Engine engine;
    SpriteFolder sprites{kAssets};
    Node* canvas = nullptr;

    ShippedScene() {
        boot();
        registerGameComponents(registry, audio, clips, ads, desk, kAssets);
        Engine::Services engineServices;
        engineServices.sprites = &sprites;
        engineServices.clock = &clock;
        engine.setServices(engineServices);
        wire(engine.scene());
        SceneLoader loader(registry);
        loader.loadInto(engine.scene(), kAssets / "scenes" / "Main_Grid.json");
        canvas = engine.scene().findRoot("Canvas");
        engine.step(Engine::kFixedStep);
    }
    ~ShippedScene() override {
        for (Node* root : engine.scene().roots()) root->destroy();
        engine.scene().flush();
    }
    template <class T>
    T* only(const std::string& child) {
        Node* n = canvas->findChild(child);
        return n ? n->getComponent<T>() : nullptr;
    }
};

}  // namespace lollan
