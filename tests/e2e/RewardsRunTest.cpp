// The rewards in the real game, headless, from the shipped scenes: the daily sign-in
// claimed from the first run's panel and refused a second time that day, the next day
// doubled by the test ad; the wheel spun three times a day ten minutes apart, the
// prize shown being the prize granted, and refilled on the first day of the new year;
// the random bonus taking a menu press after an ad, and not taking it without one.
#include <array>

#include "app/GameFixture.h"

namespace lollan::test {
namespace {

struct RewardsRun : GameFixture {
    static std::string line(const char* command, const nlohmann::json& arg) {
        return nlohmann::json{{command, arg}}.dump() + "\n";
    }
    std::string dumpTo(const std::string& name) { return line("dump", (root / name).string()); }
    // The first run up to the menus, its land dialogue tapped through.
    static std::string toTheMenus(bool closeDaily) {
        std::string s = firstRunLines("Ann", false);
        if (closeDaily) s += line("click", "Canvas/Ca_Daily//closeBtn");
        return s;
    }
    static std::string throughTheDialogue() {
        std::string s;
        for (int tap = 0; tap < 7; ++tap) s += line("click", "Canvas/Ca_CommonMenu/Dialog");
        return s;
    }
    nlohmann::json read(const std::string& name) { return readJson(root / name); }
    static std::vector<std::string> toastTexts(const nlohmann::json& doc) {
        std::vector<std::string> out;
        for (const auto& t : doc["toasts"]) out.push_back(t["text"]);
        return out;
    }
};

// Dates after any the machine may have: a record made today is always older.
TEST_F(RewardsRun, ADailyClaimThenASecondOneRefusedThenTheNextDayDoubledByAnAd) {
    std::string script = line("set_clock", "03/10/2099 10:00:00") + toTheMenus(false);
    script += line("click", "Canvas/Ca_Daily//getBtn");
    script += line("wait_visible", {"Canvas/Ca_Daily//confirmBtn", 5});
    script += line("click", "Canvas/Ca_Daily//confirmBtn");
    script += line("expect_hidden", "Canvas/Ca_Daily");
    script += throughTheDialogue();
    script += line("expect_text", {"Canvas/Ca_CommonMenu//dialy_txt", "Day1"});
    script += dumpTo("claimed.json");
    // The same day again, from the menu's button.
    script += line("click", "Canvas/Ca_CommonMenu//darily");
    script += line("click", "Canvas/Ca_Daily//getBtn");
    script += line("wait", 0.1);
    script += line("expect_hidden", "Canvas/Ca_Daily");
    script += dumpTo("refused.json");
    const GameRun first = runScript(script);
    ASSERT_EQ(first.exitCode, 0) << first.err;

    const auto claimed = read("claimed.json");
    EXPECT_EQ(claimed["PublicLollan"]["BASEINFO"]["diamond"], 460);
    EXPECT_EQ(claimed["PublicLollan"]["BASEINFO"]["diarlyDays"], 1);
    EXPECT_EQ(claimed["rewards"]["daily"]["claimable"], false);
    EXPECT_EQ(claimed["rewards"]["lastGrant"]["kind"], "DIAMOND");
    EXPECT_EQ(claimed["rewards"]["lastGrant"]["doubled"], false);
    const auto refused = read("refused.json");
    EXPECT_EQ(refused["PublicLollan"]["BASEINFO"], claimed["PublicLollan"]["BASEINFO"]);
    ASSERT_FALSE(toastTexts(refused).empty());
    EXPECT_EQ(toastTexts(refused).back(), "Cannot sign in repeatedly!");

    // The next day, after a restart: the first screens open the sign-in, day 2 is taken by
    // the test ad, twice 160, shown by the popup.
    std::string day2 = line("set_clock", "03/11/2099 09:00:00");
    day2 += line("click", "Canvas/Ca_StartMovie/skipBtn");
    day2 += line("expect_visible", "Canvas/Ca_Daily");
    day2 += line("click", "Canvas/Ca_Daily//getBtn");
    day2 += line("wait_visible", {"Canvas/Ca_Daily//filmBtn", 5});
    day2 += line("click", "Canvas/Ca_Daily//filmBtn");
    day2 += line("wait_visible", {"TestAd", 2});
    day2 += line("ad", "finish");
    day2 += line("wait_visible", {"Canvas/Ca_PublicRewards", 2});
    day2 += line("expect_text", {"Canvas/Ca_PublicRewards//numtxt", "x320"});
    day2 += line("wait", 2.5);
    day2 += line("expect_hidden", "Canvas/Ca_Daily");
    day2 += line("click", "Canvas/Ca_PublicRewards//sureBtn");
    day2 += line("expect_hidden", "Canvas/Ca_PublicRewards");
    day2 += dumpTo("day2.json");
    const GameRun second = runScript(day2);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const auto doc = read("day2.json");
    EXPECT_EQ(doc["PublicLollan"]["BASEINFO"]["diamond"], 780);
    EXPECT_EQ(doc["PublicLollan"]["BASEINFO"]["diarlyDays"], 2);
    EXPECT_EQ(doc["rewards"]["lastGrant"]["doubled"], true);
}

TEST_F(RewardsRun, ThreeSpinsTenMinutesApartEachGrantingTheShownPrizeThenNoneUntilTheNewYear) {
    // Prize index -> what confirming it adds: diamonds, time props, hint props.
    const std::array<std::array<int, 3>, 8> prizes{
        {{60, 0, 0}, {120, 0, 0}, {160, 0, 0}, {1000, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 0, 1}, {0, 0, 2}}};
    std::string script = line("set_clock", "12/31/2099 23:00:00") + toTheMenus(true) + throughTheDialogue();
    for (int spin = 1; spin <= 3; ++spin) {
        const std::string n = std::to_string(spin);
        script += dumpTo("before" + n + ".json");
        script += line("click", "Canvas/Ca_CommonMenu//wheelSpan");
        script += line("expect_visible", "Canvas/Ca_SpinWheel");
        script += line("click", "Canvas/Ca_SpinWheel//startButton");
        script += line("wait_visible", {"Canvas/Ca_SpinWheel//sureBtn", 40});
        script += dumpTo("shown" + n + ".json");
        script += line("click", "Canvas/Ca_SpinWheel//sureBtn");
        script += line("expect_hidden", "Canvas/Ca_SpinWheel");
        script += dumpTo("granted" + n + ".json");
        if (spin < 3) {
            script += line("click", "Canvas/Ca_CommonMenu//wheelSpan");  // too soon
            script += line("expect_hidden", "Canvas/Ca_SpinWheel");
            script += line("wait", 600);
            script += line("ad", "close");  // the idle ad, 180 s after the last touch
        }
    }
    script += line("click", "Canvas/Ca_CommonMenu//wheelSpan");  // the day's three are taken
    script += line("expect_hidden", "Canvas/Ca_SpinWheel");
    script += dumpTo("spent.json");
    script += line("set_clock", "01/01/2100 00:05:00");
    script += line("click", "Canvas/Ca_CommonMenu//wheelSpan");
    script += line("expect_visible", "Canvas/Ca_SpinWheel");
    script += dumpTo("newyear.json");
    const GameRun run = runScript(script, {"--headless", "--seed", "12"});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    for (int spin = 1; spin <= 3; ++spin) {
        const std::string n = std::to_string(spin);
        const auto before = read("before" + n + ".json")["PublicLollan"]["BASEINFO"];
        const auto shown = read("shown" + n + ".json");
        const auto granted = read("granted" + n + ".json")["PublicLollan"]["BASEINFO"];
        const auto& wheel = shown["rewards"]["wheel"];
        ASSERT_TRUE(wheel["lastPrize"].is_number()) << n;
        const int prize = wheel["lastPrize"];
        EXPECT_FLOAT_EQ(wheel["finalRotation"].get<float>(), -22.5f - 45.0f * float(prize)) << n;
        EXPECT_EQ(wheel["spinsLeft"], 3 - spin) << n;
        EXPECT_EQ(wheel["cooldown"].get<int>() > 0, spin < 3) << "the last spin of the day starts no cooldown";
        const auto& p = prizes[std::size_t(prize)];
        EXPECT_EQ(granted["diamond"].get<int>() - before["diamond"].get<int>(), p[0]) << n << ", prize " << prize;
        EXPECT_EQ(granted["addTime_Prop"].get<int>() - before["addTime_Prop"].get<int>(), p[1]) << n;
        EXPECT_EQ(granted["sign_Prop"].get<int>() - before["sign_Prop"].get<int>(), p[2]) << n;
    }
    const auto spent = read("spent.json");
    auto toasts = toastTexts(spent);
    ASSERT_GE(toasts.size(), 3u);
    toasts.erase(toasts.begin(), toasts.end() - 3);
    EXPECT_EQ(toasts,
              (std::vector<std::string>{"Wait for the countdown!", "Wait for the countdown!", "Not enough today!"}));
    EXPECT_EQ(spent["PublicLollan"]["BASEINFO"]["wheelNums"], 0);
    const auto newYear = read("newyear.json");
    EXPECT_EQ(newYear["PublicLollan"]["BASEINFO"]["wheelNums"], 2);
    EXPECT_EQ(newYear["PublicLollan"]["BASEINFO"]["lastWheelDay"].get<std::string>().substr(0, 10), "01/01/2100");
    EXPECT_TRUE(newYear["rewards"]["wheel"]["lastPrize"].is_number());
}

TEST_F(RewardsRun, TheRandomBonusTakesAMenuPressOnlyWhenItsAdCanPlay) {
    std::string script = toTheMenus(true) + throughTheDialogue();
    script += line("wait", 2);  // an ad is ready
    script += line("random_bonus", "always");
    script += line("click", "Canvas/Ca_Mode1Menu/Main/Set");
    script += line("wait_visible", {"TestAd", 2});
    script += line("ad", "finish");
    script += line("wait_visible", {"Canvas/Ca_RandomRewards", 2});
    script += line("expect_hidden", "Canvas/Ca_Setting");
    script += dumpTo("offered.json");
    script += line("click", "Canvas/Ca_RandomRewards/confirmBtn");
    script += line("expect_hidden", "Canvas/Ca_RandomRewards");
    script += dumpTo("taken.json");
    // At once after that ad no other is ready: the press is the button's.
    script += line("click", "Canvas/Ca_Mode1Menu/Main/Set");
    script += line("expect_visible", "Canvas/Ca_Setting");
    script += line("expect_hidden", "Canvas/Ca_RandomRewards");
    const GameRun run = runScript(script);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const auto offered = read("offered.json");
    const int before = offered["PublicLollan"]["BASEINFO"]["diamond"];
    const auto taken = read("taken.json");
    const int gained = taken["PublicLollan"]["BASEINFO"]["diamond"].get<int>() - before;
    EXPECT_GE(gained, 10);
    EXPECT_LE(gained, 20);
    EXPECT_EQ(taken["rewards"]["lastGrant"]["amounts"][0], gained);
}

}  // namespace
}  // namespace lollan::test
