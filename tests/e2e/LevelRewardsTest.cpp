// Level results in the real game, headless, from the shipped scene: land 4's first
// chapter won level after level from each result to its box, doubled by the test ad;
// a land's boss won, doubled, and left into the land unlock, which a visited land skips
// on its first showing and plays on a later one.
#include "app/GameFixture.h"
#include "e2e/ShippedLevels.h"

namespace lollan::test {
namespace {

// Plays levels through to their rewards by script, then compares dumps taken before and after a
// grant, so an amount is checked both as a change in the stored balance and against the game's
// record of its last grant. A balance read from one dump is the baseline for the later ones.
// playToTheResult waits out the reveal because the result's texts and buttons are used right after
// it. The boss test needs two runs: one to create a save, which it edits on disk, and one to play
// from it.
struct LevelRewards : GameFixture {
    std::string dumpTo(const std::string& file) { return command("dump", (root / file).string()); }
    nlohmann::json dumpOf(const std::string& file) { return readJson(root / file); }
    static std::string toTheMenus() {
        std::string s = firstRunLines("Ann");
        for (int tap = 0; tap < 7; ++tap) s += command("click", "Canvas/Ca_CommonMenu/Dialog");
        return s;
    }
    // The start overlay, every word of puzzle `n`, then the result's reveal.
    static std::string playToTheResult(int n) {
        std::string script = command("wait", 2.2);
        for (const auto& w : shippedLevel(n).words) script += command("drag_letters", w);
        return script + command("wait_visible", {"Canvas/Ca_Rewards", 2}) + command("wait", 2.6);
    }
    static nlohmann::json stored(const nlohmann::json& dump, const std::string& key) {
        return dump["PublicLollan"][key];
    }
};

// Levels 1 to 5 end on the plain layout, Rewards0, and the sixth on the box layout, Rewards1.
// Everything happens in one run, so lives and stars add up from level to level.
TEST_F(LevelRewards, ChapterOneOfLandFourWonToItsBoxAndTheBoxDoubledByTheAd) {
    std::string script = toTheMenus() + command("click", "Canvas/Ca_Mode1Menu/Main/Story") +
                         command("click", "Canvas/Ca_Story1Panel//lv1");
    for (int n = 1; n <= 5; ++n) {
        script += playToTheResult(n) + command("expect_visible", "Canvas/Ca_Rewards/Rewards0") +
                  command("expect_text", {"Canvas/Ca_Rewards//progressTxt", std::to_string(n) + " OF 6"}) +
                  command("click", "Canvas/Ca_Rewards//backBtn0");
    }
    // Three moments are kept: the box as granted, the balance once the ad has doubled it, and the
    // level that starts when the popup is confirmed.
    script += playToTheResult(6) + command("expect_visible", "Canvas/Ca_Rewards/Rewards1") + dumpTo("box.json") +
              command("click", "Canvas/Ca_Rewards//filmBtn1") + command("wait", 0.5) + command("ad", "finish") +
              command("wait", 0.5) + command("expect_visible", "Canvas/Ca_PublicRewards") + dumpTo("doubled.json") +
              command("wait", 2.5) + command("click", "Canvas/Ca_PublicRewards//sureBtn") + dumpTo("next.json");
    const GameRun run = runScript(script);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const auto box = dumpOf("box.json");
    const auto info = stored(box, "BASEINFO");
    const auto chapters = stored(box, "LVLIST4");
    int stars = 0;
    // Six levels need 12 stars between them, an average of two each, so quick play matters here as
    // well as winning.
    for (const auto& l : chapters[0]["Group"]) stars += l["lvStar"].get<int>();
    EXPECT_GE(stars, 12) << "enough for the chapter's box";
    EXPECT_EQ(box["rewards"]["result"]["layout"], 1);
    EXPECT_EQ(box["rewards"]["result"]["next"], "2-1");
    EXPECT_EQ(box["rewards"]["lastGrant"]["kind"], "DIAMOND");
    EXPECT_EQ(box["rewards"]["lastGrant"]["amounts"][0], 1000.0) << "the first box of a player below 1000 diamonds";
    EXPECT_FALSE(info["isFirstOpenBox"]);
    // Both marks sit on entry 1, the chapter being opened, and not on entry 0, whose levels were
    // just won.
    EXPECT_TRUE(chapters[1]["isGetRewards"]) << "stored with the diamonds";
    EXPECT_FALSE(chapters[1]["isLock"]) << "chapter 2 opens";
    // Six levels started from 15 lives.
    EXPECT_EQ(info["hp"], 9);
    const int diamonds = info["diamond"];

    const auto doubled = dumpOf("doubled.json");
    // The baseline already holds the box's first 1000, so doubling adds only 1000 more, while the
    // grant's record shows the full 2000.
    EXPECT_EQ(stored(doubled, "BASEINFO")["diamond"], diamonds + 1000);
    EXPECT_EQ(doubled["rewards"]["lastGrant"]["amounts"][0], 2000.0);
    EXPECT_TRUE(doubled["rewards"]["lastGrant"]["doubled"]);

    const auto next = dumpOf("next.json");
    EXPECT_EQ(next["level"]["LvName"], "2-1");
    EXPECT_EQ(next["level"]["state"], "running");
    EXPECT_EQ(stored(next, "BASEINFO")["hp"], 8) << "the next level from the result";
    // Level 2-1 does not simply follow on as puzzle 7: the land shifts it by 14 * 4, which makes
    // it puzzle 63.
    EXPECT_EQ(next["puzzle"]["CurrentLevel"], 7 + 14 * 4);
}

// The boss is won twice in the second run. The first win is doubled and left through the popup;
// the second finds the reward claimed and is left through the result's own button, which reaches
// the unlock.
TEST_F(LevelRewards, ABossWonDoubledAndLeftIntoTheLandUnlock) {
    ASSERT_EQ(runScript(toTheMenus()).exitCode, 0);
    // A player of land 4 who has come through its chapters to the boss.
    auto prefs = readJson(data / "prefs.json");
    auto saveData = nlohmann::json::parse(prefs["SaveData"].get<std::string>());
    auto land = nlohmann::json::parse(saveData["LVLIST4"].get<std::string>());
    // Entries 0 to 12 come before the boss. They are made to look finished, with three stars on
    // each level and their rewards taken.
    for (std::size_t e = 0; e < 13; ++e) {
        land[e]["isLock"] = false;
        land[e]["isGetRewards"] = true;
        for (auto& l : land[e]["Group"]) l["lvStar"] = 3;
    }
    // Only the lock is changed on the boss's entry. Its isGetRewards must stay as the first run
    // left it, since a reward marked as taken would not be granted on the first win.
    land[13]["isLock"] = false;
    saveData["LVLIST4"] = land.dump();
    prefs["SaveData"] = saveData.dump();
    writeFile(data / "prefs.json", prefs.dump());

    // The same shift by land as for the chapters: 61 + 56 = 117.
    const int boss = 61 + 14 * 4;
    // Used twice in the script, so it has to begin at the main menu, where the first pass ends as
    // well.
    const std::string toTheBoss = command("click", "Canvas/Ca_Mode1Menu/Main/Story") +
                                  command("click", "Canvas/Ca_Story1Panel//lvBOSS") + playToTheResult(boss) +
                                  command("expect_visible", "Canvas/Ca_Rewards/Rewards2");
    const GameRun run = runScript(
        command("click", "Canvas/Ca_StartMovie/skipBtn") + command("click", "Canvas/Ca_Daily//closeBtn") + toTheBoss +
        command("expect_text", {"Canvas/Ca_Rewards//rewards2Txt1", "RAINBOW LAND"}) + dumpTo("boss.json") +
        command("click", "Canvas/Ca_Rewards//filmBtn2") + command("wait", 0.5) + command("ad", "finish") +
        command("wait", 0.3) + dumpTo("doubled.json") +
        // The land's dialogue was seen on the first visit: the unlock's first showing goes to the menus.
        command("wait", 2.5) + command("click", "Canvas/Ca_PublicRewards//sureBtn") + command("wait", 0.3) +
        command("expect_visible", "Canvas/Ca_CommonMenu") + command("expect_hidden", "Canvas/Ca_CommonMenu/Dialog") +
        dumpTo("menus.json") +
        // The boss again: the reward was given, and leaving it plays the unlock to its end.
        toTheBoss + command("expect_visible", "Canvas/Ca_Rewards//claimedNote2") +
        command("expect_hidden", "Canvas/Ca_Rewards//filmBtn2") + command("click", "Canvas/Ca_Rewards//backBtn2") +
        command("wait", 1.5) + command("expect_visible", "Canvas/Ca_UnlockLandMovie") +
        command("expect_text", {"Canvas/Ca_UnlockLandMovie//landName", "RAINBOW LAND"}) + dumpTo("unlock.json") +
        command("wait_hidden", {"Canvas/Ca_UnlockLandMovie", 3}) + command("expect_visible", "Canvas/Ca_Mode1Menu") +
        dumpTo("after.json"));
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const auto won = dumpOf("boss.json");
    const int diamonds = stored(won, "BASEINFO")["diamond"];
    const double cash = stored(won, "BASEINFO")["coin"];
    EXPECT_EQ(won["rewards"]["lastGrant"]["kind"], "MONEY_DIAMOND");
    // What a slot means depends on the kind: here the first is cash and the second diamonds, as
    // the balances after doubling show, while a DIAMOND grant has its diamonds in the first.
    EXPECT_EQ(won["rewards"]["lastGrant"]["amounts"], nlohmann::json::array({0.5, 100.0, 0.0}));
    EXPECT_TRUE(stored(won, "LVLIST4")[13]["isGetRewards"]);

    const auto doubled = dumpOf("doubled.json");
    EXPECT_EQ(stored(doubled, "BASEINFO")["diamond"], diamonds + 100);
    EXPECT_DOUBLE_EQ(stored(doubled, "BASEINFO")["coin"].get<double>(), cash + 0.5);
    EXPECT_EQ(doubled["rewards"]["lastGrant"]["amounts"], nlohmann::json::array({1.0, 200.0, 0.0}));
    // The mark is already there in the dump taken before the popup is confirmed.
    EXPECT_EQ(stored(doubled, "BASEINFO")["themeUnlock"], 4) << "the land's mark raised on the way out";

    const auto menus = dumpOf("menus.json");
    bool unlockShown = false;
    // The whole list is searched, so the unlock would be found even beneath another panel.
    for (const auto& p : menus["panels"]) unlockShown |= p == "Ca_UnlockLandMovie";
    EXPECT_FALSE(unlockShown);
    EXPECT_FALSE(stored(menus, "BASEINFO")["isPausing"]);

    // Taken 1.5 seconds after leaving the result, while the unlock is still playing; the script
    // then waits for it to close by itself.
    const auto unlock = dumpOf("unlock.json");
    bool playing = false;
    for (const auto& p : unlock["panels"]) playing |= p == "Ca_UnlockLandMovie";
    EXPECT_TRUE(playing);
    const auto after = dumpOf("after.json");
    // The baseline includes the first win's 100, and the ad added another 100. The second win adds
    // nothing, though it still costs a life, as the 13 left of 15 show.
    EXPECT_EQ(stored(after, "BASEINFO")["diamond"], diamonds + 100) << "the boss pays once";
    EXPECT_EQ(stored(after, "BASEINFO")["hp"], 13);
}

}  // namespace
}  // namespace lollan::test
