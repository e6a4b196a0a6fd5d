/*
 * Builds the real main scene for tests without a window or sound, using null backends and scripted
 * ads and purchases. The constructor boots the state, registers the components, gives the engine
 * its services and wires the scene before loading the file, so that components find these in place
 * when they are created. One fixed step then runs, so a test starts from a scene whose first frame
 * has passed.
 */
#pragma once
// The shipped main scene built with every component of the game, headless.
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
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

// The shipped assets as the game takes them: LOLLAN_ASSET_DIR names a folder or
// assets.zip (CI runs these tests once from the archive), else the source tree's folder.
inline AssetSource shippedAssets() {
    // The quoted name is the environment variable, the bare one below a path set at build time. A
    // variable that is set but empty counts as not set.
    const char* env = std::getenv("LOLLAN_ASSET_DIR");
    std::string error;
    auto source = AssetSource::open(env && *env ? env : LOLLAN_ASSET_DIR, error);
    if (!source) throw std::runtime_error(error);
    return *source;
}
// Opened before the tests run, so an exception from shippedAssets ends the program. kAssets reads
// it and must stay below it.
inline const AssetSource kShipped = shippedAssets();
inline const std::filesystem::path kAssets = kShipped.root();

struct ShippedScene : testing::StateFixture {
    NullAudioBackend audio;
    NullVideoBackend clips{kShipped};
    ScriptedAdService ads;
    ScriptedPurchaseService purchases;
    PurchaseDesk desk{purchases};
    ComponentRegistry registry;
    Engine engine;
    SpriteFolder sprites{kShipped};
    Node* canvas = nullptr;

    ShippedScene() {
        boot();
        registerGameComponents(registry, audio, clips, ads, desk, kShipped);
        Engine::Services engineServices;
        engineServices.sprites = &sprites;
        engineServices.clock = &clock;
        engine.setServices(engineServices);
        wire(engine.scene());
        SceneLoader loader(registry, kShipped);
        loader.loadInto(engine.scene(), kAssets / "scenes" / "Main_Grid.json");
        canvas = engine.scene().findRoot("Canvas");
        engine.step(Engine::kFixedStep);
    }
    // The body runs before the members are destroyed, so the nodes go while the engine, backends
    // and desk still exist.
    ~ShippedScene() override {
        for (Node* root : engine.scene().roots()) root->destroy();
        engine.scene().flush();
    }
    // Gives null if the child or the component is missing; canvas itself must not be null.
    template <class T>
    T* only(const std::string& child) {
        Node* n = canvas->findChild(child);
        return n ? n->getComponent<T>() : nullptr;
    }
};

}  // namespace lollan
