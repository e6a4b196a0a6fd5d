// The names the app's code looks up exist in the shipped scene files.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "GameProcess.h"

namespace lollan::test {
namespace {

const std::filesystem::path kScenes = std::filesystem::path(LOLLAN_ASSET_DIR) / "scenes";

nlohmann::json scene(const std::string& file) { return nlohmann::json::parse(readFile(kScenes / file)); }

// A child by name, following prefab includes by the file's root name.
const nlohmann::json* child(const nlohmann::json& node, const std::string& name, nlohmann::json& prefabHolder) {
    if (!node.contains("children")) return nullptr;
    for (const auto& c : node.at("children")) {
        if (c.value("name", "") == name) return &c;
        if (c.contains("prefab") && !c.contains("name")) {
            prefabHolder = scene(c["prefab"].get<std::string>());
            if (prefabHolder.value("name", "") == name) return &prefabHolder;
        }
    }
    return nullptr;
}

bool hasComponent(const nlohmann::json& node, const std::string& cls) {
    if (!node.contains("components")) return false;
    for (const auto& c : node.at("components")) {
        if (c.value("class", "") == cls) return true;
    }
    return false;
}

TEST(ShippedScenes, LoadingScreenHasTheBarAndTextItLooksFor) {
    const auto load = scene("Load.json");
    EXPECT_TRUE(hasComponent(load, "Load"));
    nlohmann::json holder;
    const auto* box = child(load, "load", holder);
    ASSERT_NE(box, nullptr);
    const auto* bar = child(*box, "loading", holder);
    const auto* text = child(*box, "loadingText", holder);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(hasComponent(*bar, "Image"));
    EXPECT_TRUE(hasComponent(*text, "Text"));
}

TEST(ShippedScenes, MainSceneHasCanvasAndWhatPlayOpens) {
    const auto main = scene("Main_Grid.json");
    const nlohmann::json* canvas = nullptr;
    for (const auto& r : main["roots"]) {
        if (r.value("name", "") == "Canvas") canvas = &r;
    }
    ASSERT_NE(canvas, nullptr);
    nlohmann::json holder;
    const auto* home = child(*canvas, "Home", holder);
    ASSERT_NE(home, nullptr);
    std::string target;
    for (const auto& c : (*home)["components"]) {
        if (c.value("class", "") == "HomeScreen") target = c.value("playTarget", "game");
    }
    ASSERT_FALSE(target.empty());
    nlohmann::json prefab;
    EXPECT_NE(child(*canvas, target, prefab), nullptr) << "PLAY opens \"" << target << "\", which Canvas lacks";
}

}  // namespace
}  // namespace lollan::test
