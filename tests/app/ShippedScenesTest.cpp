// The names the app's code looks up exist in the shipped scene files.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "GameProcess.h"

namespace lollan::test {
namespace {

const std::filesystem::path kScenes = std::filesystem::path(LOLLAN_ASSET_DIR) / "scenes";

// Reads and parses the file anew on each call and returns it by value, so a caller that keeps
// pointers into the result must keep the result too. A file that is not valid JSON throws and
// fails the test.
nlohmann::json scene(const std::string& file) { return nlohmann::json::parse(readFile(kScenes / file)); }

// A child by name, following prefab includes by the file's root name.
const nlohmann::json* child(const nlohmann::json& node, const std::string& name, nlohmann::json& prefabHolder) {
    // Looks one level down only, which is why the loading screen's bar is reached in two calls,
    // first "load", then "loading" inside it.
    if (!node.contains("children")) return nullptr;
    for (const auto& c : node.at("children")) {
        if (c.value("name", "") == name) return &c;
        // An include with a name of its own was already judged by that name above, so only a
        // nameless one has its file opened.
        if (c.contains("prefab") && !c.contains("name")) {
            // The holder owns the parsed file and the returned pointer may point into it, so it
            // must outlive the pointer, and reading another prefab into the same holder replaces
            // its content.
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

TEST(ShippedScenes, EveryPanelTheFrontDoorOpensByNameIsUnderCanvasAndTheIntroComesFirst) {
    const auto main = scene("Main_Grid.json");
    const nlohmann::json* canvas = nullptr;
    for (const auto& r : main["roots"]) {
        if (r.value("name", "") == "Canvas") canvas = &r;
    }
    ASSERT_NE(canvas, nullptr);
    // Canvas's children by name, in drawing order, with whether they show at start.
    std::vector<std::string> names;
    std::map<std::string, bool> shown;
    for (const auto& c : canvas->at("children")) {
        // An include is replaced by its file here, so the name and the active flag are the ones
        // written in the prefab.
        const auto node = c.contains("prefab") ? scene(c["prefab"].get<std::string>()) : c;
        names.push_back(node.value("name", ""));
        // A node without an "active" entry counts as shown.
        shown[names.back()] = node.value("active", true);
    }
    for (const char* name : {"Ca_CommonMenu", "Ca_Mode1Menu", "Ca_Daily", "Ca_RecoverLife", "Ca_Cash", "Ca_Store",
                             "Ca_VIP", "Ca_Story1Panel", "Ca_Free1Panel", "Ca_Setting", "Ca_SpinWheel"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name << " is not under Canvas";
    }
    // Gives the position in drawing order, where a greater number is drawn later and so on top; a
    // name that is absent gives names.size().
    auto at = [&](const std::string& name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
    // The intro over the consent over the name entry over the menus; the main menu over
    // the mode menu, so its dialogue covers the mode buttons.
    EXPECT_TRUE(shown["Ca_StartMovie"] && shown["Ca_SetName"]);
    // Ca_Accept is hidden in the file because it is opened by the name entry at run time.
    EXPECT_FALSE(shown["Ca_CommonMenu"] || shown["Ca_Mode1Menu"] || shown["Ca_Accept"]);
    EXPECT_GT(at("Ca_StartMovie"), at("Ca_Accept"));
    EXPECT_GT(at("Ca_Accept"), at("Ca_SetName"));
    EXPECT_GT(at("Ca_SetName"), at("Ca_Daily"));
    EXPECT_GT(at("Ca_CommonMenu"), at("Ca_Mode1Menu"));
}

// Only presence is checked here, not order or visibility. "game" is looked up in the same way
// although its name lacks the panels' prefix.
TEST(ShippedScenes, EveryPanelTheLevelsOpenByNameIsUnderCanvas) {
    const auto main = scene("Main_Grid.json");
    const nlohmann::json* canvas = nullptr;
    for (const auto& r : main["roots"]) {
        if (r.value("name", "") == "Canvas") canvas = &r;
    }
    ASSERT_NE(canvas, nullptr);
    for (const char* name :
         {"Ca_Story1Panel", "Ca_Free1Panel", "Ca_Gaming", "Ca_GameStartMovie", "Ca_PauseSetting", "Ca_GameOverMovie",
          "Ca_Rewards", "Ca_RecoverLife", "Ca_Store", "Ca_CommonMenu", "Ca_Mode1Menu", "game"}) {
        // A fresh holder for each name, so no lookup depends on a prefab read for the one before.
        nlohmann::json holder;
        EXPECT_NE(child(*canvas, name, holder), nullptr) << name;
    }
}

}  // namespace
}  // namespace lollan::test
