// The daily sign-in: which day a claim takes on which date, the claim by each button,
// the refusal of a second claim, and a preview that changes nothing.
#include <gtest/gtest.h>

#include "rewards/RewardsFixture.h"

namespace lollan {
namespace {

// Noon unless an hour is given; minutes and seconds are zero.
LocalDateTime at(int y, int mo, int d, int h = 12) { return {y, mo, d, h, 0, 0}; }

// Pure date arithmetic, without a panel: the record's last date and day go in, and the day to
// claim comes out.
TEST(DailyCycle, TheDayAClaimTakesDependsOnTheCalendarDateOfTheLastOne) {
    struct Case {
        const char* what;
        int dailyDays;
        LocalDateTime last, today;
        // No value means that there is nothing to claim on that date.
        std::optional<int> day;
    };
    // Dates decide, not elapsed hours. From 23:00 to 0:00 is one hour and gives day 4 after day 3,
    // while 0:00 to 23:00 on one date gives nothing. A gap of two dates falls back to day 1.
    const std::vector<Case> cases = {
        {"a new player on the day the record was made", 0, at(2026, 3, 5, 9), at(2026, 3, 5, 10), 1},
        {"the day after", 3, at(2026, 3, 5, 23), at(2026, 3, 6, 0), 4},
        {"day 7 is followed by day 1", 7, at(2026, 3, 5), at(2026, 3, 6), 1},
        {"31 December to 1 January continues", 5, at(2026, 12, 31, 23), at(2027, 1, 1, 1), 6},
        {"later the same date", 2, at(2026, 3, 5, 0), at(2026, 3, 5, 23), std::nullopt},
        {"a missed day restarts", 4, at(2026, 3, 5), at(2026, 3, 7), 1},
        {"the same date a year later restarts", 2, at(2026, 3, 5), at(2027, 3, 5), 1},
        {"a clock set back is not a new day", 2, at(2026, 3, 5), at(2026, 3, 1), std::nullopt},
        {"a stored day outside the cycle starts it again", 9, at(2026, 3, 5), at(2026, 3, 6), 1},
    };
    for (const auto& c : cases) {
        // The record takes the date it is made with as its last one. Day 0 is what lets a new
        // player claim on that same date; with day 2 the same date is refused.
        BaseInfo info(c.last);
        info.dailyDays = c.dailyDays;
        EXPECT_EQ(DailySignIn::pendingDay(info, c.today), c.day) << c.what;
    }
}

struct Daily : testing::RewardsFixture {
    Daily() {
        // The last claim was yesterday, on day `lastDay`.
        info().lastDailyDay = clock.now().addDays(-1);
    }
    // The day is set before the panel becomes active, so that it opens on that state. With the
    // last claim dated yesterday, the next claim is lastDay + 1, or day 1 after day 7.
    void open(int lastDay) {
        info().dailyDays = lastDay;
        daily->node()->setActive(true);
        step();
    }
    Node* giftShow() { return daily->rewardMov->node(); }
    // The button only reveals the gift. The wait lets the reveal run before a test presses one of
    // the claim buttons.
    void preview() {
        tap(daily->getBtn);
        seconds(2.1);
    }
};

TEST_F(Daily, APlainClaimGrantsTheDayAndStoresTheDayAndTheDateTogether) {
    // Day 2 was claimed yesterday, so this is day 3 and pays 320 diamonds.
    open(2);
    // A copy that stays as it was while the claim changes the live record.
    const BaseInfo was = Util::DeepCopy(info());
    preview();
    ASSERT_TRUE(giftShow()->activeSelf());
    EXPECT_EQ(shownGifts(daily->gift), std::vector<std::string>{"gift1"});
    EXPECT_EQ(daily->numtxt->plainText(), "x320");
    EXPECT_EQ(info().dailyDays, 2) << "a preview is no claim";

    tap(daily->confirmBtn);
    EXPECT_EQ(info().diamond, was.diamond + 320);
    EXPECT_EQ(info().dailyDays, 3);
    EXPECT_EQ(info().lastDailyDay, clock.now());
    const auto s = stored();
    EXPECT_EQ(s["diamond"], was.diamond + 320);
    // The store spells its keys diarlyDays and lastDiarlyDay, unlike the fields. Saved games hold
    // that spelling, so it has to stay.
    EXPECT_EQ(s["diarlyDays"], 3);
    EXPECT_EQ(s["lastDiarlyDay"], clock.now().format());
    EXPECT_FALSE(daily->node()->activeSelf());
    EXPECT_FALSE(giftShow()->activeSelf());
    const auto& grant = popup->lastGrant();
    ASSERT_TRUE(grant.has_value());
    EXPECT_EQ(grant->gift.kind, RewardPopup::giftType::DIAMOND);
    EXPECT_FALSE(grant->doubled);

    // The track: days 1 to 3 marked, the marker on day 3.
    daily->node()->setActive(true);
    step();
    for (int d = 1; d <= 7; ++d) {
        // Days count from 1 and slots from 0, so day 3 is slot 2, where the marker stands below.
        Node* slot = daily->positionRects[std::size_t(d - 1)];
        EXPECT_EQ(slot->findChild("bg")->activeSelf(), d <= 3) << "day " << d;
        EXPECT_EQ(slot->findChild("r")->activeSelf(), d <= 3) << "day " << d;
    }
    EXPECT_TRUE(daily->role->activeSelf());
    EXPECT_EQ(daily->role->localPosition(), daily->positionRects[2]->localPosition());
}

// A clock run past the last four-digit date reads as that date: the claim's date is one
// the next start can read back.
TEST_F(Daily, AClaimWithTheClockPastTheLastFourDigitYearStoresAReadableDate) {
    clock.set(LocalDateTime{9999, 12, 31, 23, 59, 59});
    clock.advance(86400);
    // The fixture dated the last claim by its earlier clock. The 30th makes the capped date, the
    // 31st, the very next day, so day 3 follows day 2 instead of a restart.
    info().lastDailyDay = LocalDateTime{9999, 12, 30, 12, 0, 0};
    open(2);
    preview();
    tap(daily->confirmBtn);
    EXPECT_EQ(info().dailyDays, 3);
    const std::string date = stored()["lastDiarlyDay"];
    EXPECT_EQ(date, "12/31/9999 23:59:59");
    EXPECT_TRUE(LocalDateTime::parse(date).has_value());
}

TEST_F(Daily, ASecondClaimOnTheSameDateGrantsNothingWhicheverButton) {
    open(0);
    preview();
    tap(daily->confirmBtn);
    const BaseInfo claimed = Util::DeepCopy(info());
    ASSERT_EQ(claimed.dailyDays, 1);
    // Both the record in memory and the one on disk are kept, since a refused claim may change
    // neither.
    const nlohmann::json storedClaim = stored();

    // An hour on but still the same date: the start time of the clock must leave room before
    // midnight.
    clock.set(clock.now().addSeconds(3600));
    daily->node()->setActive(true);
    step();
    // With nothing left to claim, this button shows the refusal instead of a preview.
    tap(daily->getBtn);
    step();
    EXPECT_FALSE(daily->node()->activeSelf()) << "the refusal closes the panel";
    EXPECT_FALSE(giftShow()->activeSelf());
    ASSERT_FALSE(toast->shown().empty());
    EXPECT_EQ(toast->shown().back().text, "Cannot sign in repeatedly!");
    EXPECT_FALSE(toast->shown().back().good);

    // The claim buttons themselves, had they stayed in reach: no second gift.
    daily->node()->setActive(true);
    // Both panels are opened by force, which goes round the refusal above and presses the claim
    // buttons directly. They are opened again before the ad button, because the first press may
    // have closed them.
    giftShow()->setActive(true);
    step();
    tap(daily->confirmBtn);
    giftShow()->setActive(true);
    daily->node()->setActive(true);
    tap(daily->filmBtn);
    ads.finish();
    step();
    // The whole record is compared, so a change to any field that takes part in its equality shows
    // up.
    EXPECT_EQ(Util::DeepCopy(info()), Util::DeepCopy(claimed));
    EXPECT_EQ(stored(), storedClaim);
}

TEST_F(Daily, OpeningAndClosingWithoutAClaimChangesNothing) {
    // Day 4 was the last, so the preview offers day 5 without taking it.
    open(4);
    const nlohmann::json before = stored();
    const BaseInfo was = Util::DeepCopy(info());
    preview();
    tap(daily->node(), "Card/closeBtn");
    EXPECT_FALSE(daily->node()->activeSelf());
    EXPECT_FALSE(giftShow()->activeSelf());
    EXPECT_EQ(Util::DeepCopy(info()), was);
    EXPECT_EQ(stored(), before);
    // The next opening offers the same day.
    daily->node()->setActive(true);
    step();
    preview();
    EXPECT_EQ(shownGifts(daily->gift), std::vector<std::string>{"gift2"}) << "day 5: hint props";
}

TEST_F(Daily, AVipGetsFiveHundredMoreOnDayOnePlainOrByAd) {
    info().vipLeftTime = 3;
    // Day 7 is followed by day 1, whose gift is 100 diamonds. With the bonus of 500 the plain
    // claim pays 600.
    open(7);
    const int start = info().diamond;
    preview();
    tap(daily->confirmBtn);
    EXPECT_EQ(info().diamond, start + 600);

    // The next day by ad: twice the gift, the bonus once, shown by the popup.
    info().lastDailyDay = clock.now().addDays(-1);
    // Putting the day back to 7 makes the next claim day 1 again, so the two ways of claiming can
    // be compared on one gift.
    info().dailyDays = 7;
    daily->node()->setActive(true);
    step();
    preview();
    tap(daily->filmBtn);
    ASSERT_TRUE(ads.showing);
    EXPECT_EQ(info().diamond, start + 600) << "nothing before the ad has been watched";
    ads.finish();
    // 2 × 100 + 500 = 700 on top of the first 600. Doubling the bonus as well would have paid
    // 1200.
    EXPECT_EQ(info().diamond, start + 1300);
    ASSERT_TRUE(popup->node()->activeSelf());
    EXPECT_EQ(popup->numtxt->plainText(), "x700");
    EXPECT_TRUE(popup->lastGrant()->doubled);
    seconds(2.1);
    EXPECT_FALSE(daily->node()->activeSelf()) << "the popup's follow-up closes the sign-in";
}

// The plain gift of day 7 is 300 diamonds and 2 of each prop, so the ad claim gives 600, 4 and 4.
TEST_F(Daily, TheSeventhDayPreviewsTheMixedGiftAndItsAdClaimShowsItDoubled) {
    open(6);
    const BaseInfo was = Util::DeepCopy(info());
    preview();
    EXPECT_EQ(shownGifts(daily->gift), std::vector<std::string>{"gift3"});
    // A mixed gift has no single amount, so the shared number stays empty.
    EXPECT_EQ(daily->numtxt->plainText(), "");
    tap(daily->filmBtn);
    ads.finish();
    EXPECT_EQ(info().diamond, was.diamond + 600);
    EXPECT_EQ(info().sign_Prop, was.sign_Prop + 4);
    EXPECT_EQ(info().addTime_Prop, was.addTime_Prop + 4);
    EXPECT_EQ(shownGifts(popup->gift), std::vector<std::string>{"gift3"});
    EXPECT_EQ(textOf(popup->gift->find("gift3/Text")), "x600");
}

TEST_F(Daily, AnAdNotWatchedLeavesThePlainClaimOpen) {
    open(1);
    const int start = info().diamond;
    preview();
    // Without a ready ad the button grants nothing, and it can be pressed again once one is ready.
    ads.ready = false;
    tap(daily->filmBtn);
    EXPECT_FALSE(ads.showing);
    ads.ready = true;
    tap(daily->filmBtn);
    // Closing early is not watching: neither the diamonds nor the day move, and the plain claim
    // still pays day 2's 160.
    ads.close();  // closed before the end
    EXPECT_EQ(info().diamond, start);
    EXPECT_EQ(info().dailyDays, 1);
    tap(daily->confirmBtn);
    EXPECT_EQ(info().diamond, start + 160);
}

}  // namespace
}  // namespace lollan
