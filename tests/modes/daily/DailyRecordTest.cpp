// What the daily puzzle remembers: a date rewarded once, the streak kept over days in a
// row and lost on a missed one, a clock set back or forward paying nothing twice, past
// dates as practice, and stores from before the daily (or damaged ones) reading as new.
#include <gtest/gtest.h>

#include "modes/daily/DailyRecord.h"
#include "platform/core/storage/Preferences.h"
#include "platform/core/time/Clock.h"
#include "rules/DailyPuzzleRules.h"
#include "state/SaveDataManager.h"
#include "support/TempDir.h"

namespace lollan {
namespace {

// Feeds wins into a DailyRecord as plain day numbers and checks what each one pays and what the
// record keeps. The rows of the first test share one record, so each depends on those before it
// and their order matters. The later tests take the shown streak, the reward rules and the stored
// text, which goes into the save store as an entry of its own and is read back from there.
TEST(DailyRecord, StreakAndRewardOverADayByDayStory) {
    const struct {
        long long day, today;
        bool rewarded;
        int streak;
        const char* what;
    } steps[] = {
        {4, 4, true, 1, "a first win"},
        {5, 5, true, 2, "the next day"},
        {5, 5, false, 2, "the same day again"},
        {3, 3, false, 2, "the clock set back two days"},
        {6, 6, true, 3, "the clock right again"},
        {2, 6, false, 3, "a past date for practice"},
        {8, 8, true, 1, "a day missed"},
        {20, 20, true, 1, "the clock set forward"},
        {9, 9, false, 1, "and back: nothing paid twice, the streak as the forward clock left it"},
    };
    DailyRecord r;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        // The first number is the puzzle's date, the second the clock's; they differ only in the
        // practice row. A win pays only for a date later than those already paid, so 9 after 20
        // pays nothing though it was never won before.
        const auto win = r.recordWin(s.day, s.today, 60);
        EXPECT_EQ(win.rewarded, s.rewarded);
        EXPECT_EQ(win.streak, s.streak);
    }
    EXPECT_EQ(r.bestStreak, 3);
    EXPECT_EQ(r.played, int(std::size(steps)));
    // Days 3 and 9 count as won without having been paid, 5 is listed once for two wins, and 2 is
    // absent because it was played on day 6.
    EXPECT_EQ(r.won, (std::vector<long long>{3, 4, 5, 6, 8, 9, 20})) << "practice is not a date won";
}

TEST(DailyRecord, TheStreakShownIsGoneOnceADateIsMissed) {
    DailyRecord r;
    for (long long d = 10; d <= 12; ++d) r.recordWin(d, d, 30);
    EXPECT_EQ(r.streakOn(12), 3);
    // The last win was on 12, so on 13 no date has been missed yet; on 14 the 13th has.
    EXPECT_EQ(r.streakOn(13), 3) << "today's puzzle can still carry it on";
    EXPECT_EQ(r.streakOn(14), 0);
    EXPECT_EQ(r.bestStreak, 3);
}

TEST(DailyRecord, BestTimeKeepsTheFastest) {
    DailyRecord r;
    // The 0 must not count as a time, or it would be the fastest for good.
    for (int s : {90, 0, 45, 120}) r.recordWin(1, 1, s);
    EXPECT_EQ(r.bestSeconds, 45);
}

TEST(DailyRecord, RewardsGrowOnEverySeventhDayOfAStreak) {
    EXPECT_EQ(rules::dailyGrant(1).diamonds, rules::kDailyDiamonds);
    EXPECT_EQ(rules::dailyGrant(6).diamonds, rules::kDailyDiamonds);
    EXPECT_EQ(rules::dailyGrant(7).diamonds, rules::kDailyStreakDiamonds);
    EXPECT_EQ(rules::dailyGrant(14).diamonds, rules::kDailyStreakDiamonds);
    EXPECT_EQ(rules::dailyStars(0), 3);
    EXPECT_EQ(rules::dailyStars(1), 2);
    EXPECT_EQ(rules::dailyStars(5), 1);
    EXPECT_EQ(rules::dailyDayIndex({2027, 1, 1, 23, 0, 0}), 0);
    EXPECT_EQ(rules::dailyDayIndex({2027, 2, 1, 0, 0, 0}), 31);
    // Day 0 is 1 January 2027 whatever the hour, and earlier dates go negative instead of stopping
    // at 0.
    EXPECT_EQ(rules::dailyDayIndex({2026, 12, 31, 0, 0, 0}), -1);
}

TEST(DailyRecord, StoredTextRoundTripsAndDamageReadsAsFresh) {
    DailyRecord r;
    r.recordWin(3, 3, 50);
    r.recordWin(4, 4, 40);
    EXPECT_EQ(DailyRecord::read(r.text()), r);
    const struct {
        const char* text;
        int streak;
    } damaged[] = {
        {"", 0},
        {"not json", 0},
        {"[1,2]", 0},
        {R"({"streak":"two","won":[1,"x",1]})", 0},
        {R"({"streak":-4,"bestStreak":2})", 0},
        {R"({"streak":5})", 5},
    };
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.text);
        const DailyRecord got = DailyRecord::read(d.text);
        EXPECT_EQ(got.streak, d.streak);
        // A lone streak of 5 must lift the best streak to at least 5, so the two never contradict
        // each other.
        EXPECT_GE(got.bestStreak, got.streak);
    }
    // Reading drops the entry that is no number, merges the repeated 1 and sorts the rest.
    EXPECT_EQ(DailyRecord::read(R"({"won":[5,1,"x",1]})").won, (std::vector<long long>{1, 5}));
}

TEST(DailyRecord, AStoreFromBeforeTheDailyLoadsUnchangedWithADefaultRecord) {
    lollan::testing::TempDir dir{"daily"};
    FakeClock clock({2027, 1, 3, 9, 0, 0});
    // A store as an older game wrote it: the record only.
    {
        // The inner block destroys the first store and its preferences, so the ones below start
        // from the files alone.
        Preferences prefs(dir.path(), clock, sharedLog());
        SaveDataManager store;
        store.attach(&prefs);
        store.SetText("BASEINFO", R"({"userName":"Ann","diamond":360})");
        ASSERT_TRUE(store.Save());
    }
    Preferences prefs(dir.path(), clock, sharedLog());
    SaveDataManager store;
    store.attach(&prefs);
    store.Load();
    EXPECT_EQ(DailyRecord::load(store), DailyRecord{});
    const std::string before = store.data().at("BASEINFO");
    // The daily's entry goes in beside it, and the record is left as it was.
    DailyRecord r;
    r.recordWin(2, 2, 70);
    // stage() only places the entry in the store; Save() is what writes it.
    r.stage(store);
    ASSERT_TRUE(store.Save());
    SaveDataManager again;
    again.attach(&prefs);
    again.Load();
    EXPECT_EQ(DailyRecord::load(again), r);
    EXPECT_EQ(again.data().at("BASEINFO"), before);
}

}  // namespace
}  // namespace lollan
