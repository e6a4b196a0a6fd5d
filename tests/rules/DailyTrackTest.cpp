/*
 * Checks the sign-in rules as plain functions, with no scene or clock: what a day grants, which
 * label it shows and which day can be claimed next. Each test walks a table of cases and prints
 * the row that fails.
 */
#include "rules/DailyTrack.h"

#include <gtest/gtest.h>

namespace lollan::rules {
namespace {

TEST(DailyTrack, EachDayGrantsItsGiftTimesTheClaimAndTheVipBonusOnce) {
    struct Case {
        int day, times;
        bool vip;
        Grant expected;
    };
    // The claim multiplies the day's gift, and the VIP's 500 diamonds are added afterwards: day 7
    // twice gives 300 x 2 + 500 = 1100, not 1600.
    const Case cases[] = {
        {1, 1, false, {100, 0, 0, 0, 0}}, {2, 2, false, {320, 0, 0, 0, 0}}, {3, 1, true, {820, 0, 0, 0, 0}},
        {4, 1, false, {0, 0, 2, 0, 0}},   {5, 2, false, {0, 0, 0, 4, 0}},   {6, 2, true, {500, 0, 4, 0, 0}},
        {7, 1, false, {300, 0, 2, 2, 0}}, {7, 2, true, {1100, 0, 4, 4, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dailyGrant(c.day, c.times, c.vip), c.expected) << "day " << c.day << " x" << c.times;
    }
}

TEST(DailyTrack, TheTrackLabelIsTheDaysAmountAndTheMixedDayHasNone) {
    struct Case {
        int day;
        const char* label;
    };
    const Case cases[] = {{1, "x100"}, {2, "x160"}, {3, "x320"}, {4, "x2"}, {5, "x2"}, {6, "x2"}};
    for (const Case& c : cases) EXPECT_EQ(trackLabel(c.day), std::optional<std::string>(c.label)) << c.day;
    EXPECT_EQ(trackLabel(7), std::nullopt);
}

TEST(DailyTrack, ThePendingDayFollowsTheLastClaimsDate) {
    const LocalDateTime today{2026, 3, 10, 9, 0, 0};
    struct Case {
        const char* what;
        int signedDays;
        LocalDateTime last;
        std::optional<int> day;
    };
    // A count of 0 means day 1 whatever the date. Otherwise only a claim made yesterday continues
    // the track, with day 7 going back to 1, as does a count beyond the track.
    const Case cases[] = {
        {"never claimed", 0, today, 1},
        {"yesterday on day 3", 3, today.addDays(-1), 4},
        {"yesterday on day 7", 7, today.addDays(-1), 1},
        {"today", 3, today, std::nullopt},
        {"a later date", 3, today.addDays(2), std::nullopt},
        {"two days ago", 5, today.addDays(-2), 1},
        {"a damaged day count", 40, today.addDays(-1), 1},
    };
    for (const Case& c : cases) {
        BaseInfo info(c.last);
        info.dailyDays = c.signedDays;
        EXPECT_EQ(pendingDay(info, today), c.day) << c.what;
    }
}

}  // namespace
}  // namespace lollan::rules
