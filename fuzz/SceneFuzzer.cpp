// A scene document with every component class of the game, prefabs resolved
// against the shipped scene folder. Roots load hidden, as the main scene does,
// so the loader and the components' settings are what run.
#include "FuzzSupport.h"
#include "app/ComponentSetup.h"
#include "economy/PurchaseDesk.h"
#include "platform/core/Engine.h"
#include "platform/core/loader/SceneLoader.h"
#include "platform/core/storage/JsonDepth.h"
#include "platform/desktop/video/NullVideoBackend.h"
#include "platform/services/ads/ScriptedAdService.h"
#include "platform/services/audio/NullAudioBackend.h"
#include "platform/services/purchases/ScriptedPurchaseService.h"

using namespace lollan;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static NullAudioBackend audio;
    static NullVideoBackend video;
    static ScriptedAdService ads;
    static ScriptedPurchaseService purchases;
    static PurchaseDesk desk(purchases);
    static ComponentRegistry registry = [] {
        ComponentRegistry r;
        registerGameComponents(r, audio, video, ads, desk, LOLLAN_ASSET_DIR);
        return r;
    }();
    nlohmann::json doc = parseBoundedJson(fuzz::text(data, size));
    if (doc.is_discarded()) return 0;
    auto hide = [](nlohmann::json& node) {
        if (node.is_object()) node["active"] = false;
    };
    if (doc.is_object() && doc.contains("roots") && doc["roots"].is_array()) {
        for (auto& root : doc["roots"]) hide(root);
    } else {
        hide(doc);
    }
    Engine engine;
    SceneLoader loader(registry);
    try {
        loader.loadInto(engine.scene(), doc, std::filesystem::path(LOLLAN_ASSET_DIR) / "scenes", "fuzz.json");
    } catch (const SceneLoadError&) {
        // A refused scene is a fine answer; a crash is not.
    }
    return 0;
}
