#pragma once
// Whole runs of the game with the player's comfort choices stored before the run: a
// first run to the menus, then the stored record and choices edited as a returning
// player's, and level 1-1 entered from the story map.
#include "app/GameFixture.h"
#include "e2e/ShippedLevels.h"

namespace lollan::test {

struct ComfortRun : GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        std::string s = firstRunLines("Ann");
        for (int tap = 0; tap < 7; ++tap) s += command("click", "Canvas/Ca_CommonMenu/Dialog");
        const GameRun r = runScript(s + command("expect_hidden", "Canvas/Ca_CommonMenu/Dialog"));
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }

    // The land played and the stored choices (an object of the "access" command), for a
    // player who has met the first-level coach unless `coached` is false.
    void store(int land, const nlohmann::json& access, bool coached = true) {
        auto prefs = readJson(data / "prefs.json");
        auto saveData = nlohmann::json::parse(prefs["SaveData"].get<std::string>());
        auto info = nlohmann::json::parse(saveData["BASEINFO"].get<std::string>());
        info["theme"] = land;
        info["themeLogined"] = {true, true, true, true, true};
        info["coachShown"] = coached;
        saveData["BASEINFO"] = info.dump();
        prefs["SaveData"] = saveData.dump();
        prefs["Accessibility"] = access.dump();
        writeFile(data / "prefs.json", prefs.dump());
    }

    // A returning player's way into level 1-1 of the current land, the start overlay gone.
    static std::string toLevelOne() {
        return command("click", "Canvas/Ca_StartMovie/skipBtn") + command("click", "Canvas/Ca_Daily//closeBtn") +
               command("click", "Canvas/Ca_Mode1Menu/Main/Story") + command("click", "Canvas/Ca_Story1Panel//lv1") +
               command("wait", 2.5);
    }
    std::string dumpTo(const std::string& file) { return command("dump", (root / file).string()); }
    nlohmann::json dumpOf(const std::string& file) { return readJson(root / file); }
};

}  // namespace lollan::test
