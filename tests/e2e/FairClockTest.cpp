// The level clock in the real game, headless, from the shipped scene: it runs only while
// the player can play. The background, an ad, a popup over the next level and two
// stacked panels each hold it, and the dump's `held` says which.
#include "app/GameFixture.h"
#include "e2e/ShippedLevels.h"

namespace lollan::test {
namespace {

struct FairClock : GameFixture {
    std::string dumpTo(const std::string& file) { return command("dump", (root / file).string()); }
    nlohmann::json dumpOf(const std::string& file) { return readJson(root / file); }
    // The menus, then level 1-1 from the story map, past its start overlay.
    static std::string intoLevelOne() {
        std::string s = firstRunLines("Ann");
        for (int tap = 0; tap < 7; ++tap) s += command("click", "Canvas/Ca_CommonMenu/Dialog");
        return s + command("click", "Canvas/Ca_Mode1Menu/Main/Story") + command("click", "Canvas/Ca_Story1Panel//lv1") +
               command("wait", 2.2);
    }
    static int clock(const nlohmann::json& d) { return d["level"]["curGameTime"]; }
    // A new player's first level holds its clock under the coach until the first word.
    static std::string pastTheCoach() { return command("drag_letters", "NOW"); }
};

TEST_F(FairClock, AMinimisedWindowAndTheAdOnReturnTakeNoTimeOffTheLevel) {
    // A 90 s level played 5 s, minimised 30 s, the resume ad watched 5 s, played 5 s more.
    const GameRun run = runScript(
        intoLevelOne() + pastTheCoach() + dumpTo("playing.json") + command("wait", 5) + dumpTo("before.json") +
        command("background", true) + command("wait", 30) + dumpTo("away.json") + command("background", false) +
        command("wait", 5) + dumpTo("ad.json") + command("ad", "close") + command("wait", 5) + dumpTo("after.json"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto playing = dumpOf("playing.json"), before = dumpOf("before.json"), away = dumpOf("away.json"),
               ad = dumpOf("ad.json"), after = dumpOf("after.json");
    ASSERT_EQ(playing["level"]["state"], "running");
    EXPECT_EQ(playing["level"]["held"], "");
    EXPECT_NEAR(clock(playing) - clock(before), 5, 1);

    EXPECT_EQ(away["level"]["held"], "background");
    EXPECT_EQ(clock(away), clock(before)) << "time in the background is not counted";
    EXPECT_EQ(away["timers"]["lifeLeftTime"], before["timers"]["lifeLeftTime"]) << "nor for the next life";
    EXPECT_EQ(away["gameTime"], before["gameTime"]);

    EXPECT_TRUE(ad["ads"]["showing"]) << "coming back asks for an ad";
    EXPECT_EQ(ad["level"]["held"], "ad");
    EXPECT_EQ(clock(ad), clock(before)) << "the ad over the level holds its clock";

    EXPECT_EQ(after["level"]["held"], "");
    EXPECT_NEAR(clock(playing) - clock(after), 10, 1) << "only the 10 s played count";
    ASSERT_EQ(after["level"]["GAME_TOTAL_TIME"], 90);
    EXPECT_NEAR(90 - clock(after), 10, 1) << "10 s of play, nothing else (the coach held the start)";
    EXPECT_EQ(after["level"]["state"], "running");
}

TEST_F(FairClock, TwoStackedPanelsHoldTheClockUntilTheLastOneCloses) {
    const GameRun run = runScript(
        intoLevelOne() + pastTheCoach() + dumpTo("before.json") + command("click", "Canvas/Ca_Gaming//Diamond") +
        command("click", "Canvas/Ca_Store/TopBar/HP") + command("expect_visible", "Canvas/Ca_RecoverLife") +
        command("click", "Canvas/Ca_RecoverLife//closeBtn") + command("expect_visible", "Canvas/Ca_Store") +
        command("wait", 10) + dumpTo("store.json") + command("click", "Canvas/Ca_Store/TopBar/backBtn") +
        command("wait", 3) + dumpTo("after.json"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto before = dumpOf("before.json"), store = dumpOf("store.json"), after = dumpOf("after.json");
    EXPECT_EQ(store["level"]["held"], "Ca_Store");
    EXPECT_EQ(clock(store), clock(before)) << "the store still covers the level";
    EXPECT_EQ(after["level"]["held"], "");
    EXPECT_NEAR(clock(before) - clock(after), 3, 1);
}

TEST_F(FairClock, ASkippedLevelStartsItsClockWhenTheRewardPopupCloses) {
    std::string script = intoLevelOne();
    for (const auto& w : shippedLevel(1).words) script += command("drag_letters", w);
    script += command("wait_visible", {"Canvas/Ca_Rewards", 2}) + command("wait", 2.6) +
              command("click", "Canvas/Ca_Rewards//filmBtn0") + command("wait", 0.5) + command("ad", "finish") +
              // The popup's reveal ends and the skip starts the level after next beneath it.
              command("wait", 3) + dumpTo("under.json") + command("wait", 75) + dumpTo("later.json") +
              command("click", "Canvas/Ca_PublicRewards//sureBtn") + command("wait", 4) + dumpTo("playing.json");
    const GameRun run = runScript(script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto under = dumpOf("under.json"), later = dumpOf("later.json"), playing = dumpOf("playing.json");
    ASSERT_EQ(under["level"]["LvName"], "1-3");
    EXPECT_EQ(under["level"]["held"], "Ca_PublicRewards");
    EXPECT_EQ(later["level"]["state"], "running") << "not lost under the popup";
    EXPECT_EQ(clock(later), later["level"]["GAME_TOTAL_TIME"]);
    EXPECT_EQ(later["PublicLollan"]["BASEINFO"]["hp"], under["PublicLollan"]["BASEINFO"]["hp"]);
    EXPECT_EQ(playing["level"]["held"], "");
    EXPECT_LT(clock(playing), clock(later)) << "the clock runs once the popup is closed";
}

}  // namespace
}  // namespace lollan::test
