// VIP days: counted from the stored end date, running out at midnight, across month
// and year ends; records kept before the end date existed start counting at boot.
#include <gtest/gtest.h>

#include "state/StateFixture.h"
#include "state/VipDays.h"

#include <limits>

namespace lollan::testing {
namespace {

LocalDateTime at(int y, int m, int d, int hh = 10) { return LocalDateTime{y, m, d, hh, 30, 0}; }

// A fixture, so the VIP switch these set goes back after each.
class VipDays : public StateFixture {};

TEST_F(VipDays, DaysRunOutAtMidnightAcrossMonthAndYearEnds) {
    struct Case {
        LocalDateTime bought;
        int days;
        std::vector<std::pair<LocalDateTime, int>> later;  // when, days left then
    } cases[] = {
        {at(2026, 12, 28),
         7,
         {{at(2026, 12, 28, 23), 7},
          {at(2026, 12, 29, 0), 6},
          {at(2026, 12, 31), 4},
          {at(2027, 1, 1), 3},
          {at(2027, 1, 3, 23), 1},
          {at(2027, 1, 4, 0), 0},
          {at(2027, 2, 1), 0}}},
        {at(2028, 2, 27), 3, {{at(2028, 2, 29), 1}, {at(2028, 3, 1), 0}}},  // leap day counted
        {at(2027, 1, 31), 30, {{at(2027, 2, 28), 2}, {at(2027, 3, 2), 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bought.format());
        BaseInfo info(c.bought);
        addVipDays(info, c.days, c.bought);
        EXPECT_EQ(info.vipLeftTime, c.days);
        for (const auto& [when, left] : c.later) {
            refreshVipLeftTime(info, when);
            EXPECT_EQ(info.vipLeftTime, left) << when.format();
        }
    }
}

TEST_F(VipDays, PacksAddAfterWhatIsLeftAndStartFromTodayOnceRunOut) {
    BaseInfo info(at(2026, 12, 30));
    addVipDays(info, 7, at(2026, 12, 30));
    addVipDays(info, 7, at(2026, 12, 30, 18));
    EXPECT_EQ(info.vipLeftTime, 14);
    EXPECT_EQ(info.vipEndDate, (LocalDateTime{2027, 1, 13, 0, 0, 0}));

    // Long after it ran out, a new pack counts from that day, not from the old end.
    addVipDays(info, 30, at(2027, 6, 1));
    EXPECT_EQ(info.vipLeftTime, 30);
    EXPECT_EQ(info.vipEndDate, (LocalDateTime{2027, 7, 1, 0, 0, 0}));
}

TEST_F(VipDays, AnOldRecordStartsCountingItsDaysAtTheFirstStartAndTheyRunOutAfterwards) {
    // A record saved before the end date existed: 5 days and no "vipEndDate".
    writeSaveData(nlohmann::json{{"BASEINFO", R"({"hp":15,"vipLeftTime":5})"}}.dump());
    boot();
    EXPECT_EQ(session.baseInfo->vipLeftTime, 5);
    EXPECT_EQ(storedSaveData()["BASEINFO"]["vipEndDate"], "12/28/2026 00:00:00");
    EXPECT_TRUE(session.isVIP);

    clock.set(LocalDateTime{2027, 1, 2, 9, 0, 0});
    boot();
    EXPECT_EQ(session.baseInfo->vipLeftTime, 0);
    EXPECT_EQ(storedSaveData()["BASEINFO"]["vipLeftTime"], 0);
    EXPECT_FALSE(session.isVIP);
}

// Days beyond ten years could only come from a damaged or forged record; held there, the
// end date stays a four-digit date the next start and the server can read.
TEST_F(VipDays, DaysStopAtTenYearsAndTheEndDateStaysReadable) {
    const LocalDateTime tenYears = LocalDateTime{2026, 12, 23, 0, 0, 0}.addDays(kVipDaysCeiling);
    const struct {
        const char* record;
    } cases[] = {{R"({"hp":15,"vipLeftTime":2147483647})"},
                 {R"({"hp":15,"vipLeftTime":9000,"vipEndDate":"12/31/9999 00:00:00"})"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        writeSaveData(nlohmann::json{{"BASEINFO", c.record}}.dump());
        boot();
        EXPECT_EQ(session.baseInfo->vipLeftTime, kVipDaysCeiling);
        const std::string end = storedSaveData()["BASEINFO"]["vipEndDate"];
        EXPECT_EQ(end, tenYears.format());
        EXPECT_TRUE(LocalDateTime::parse(end).has_value());
    }
    // A pack bought at the ceiling adds nothing beyond it.
    BaseInfo info(clock.now());
    addVipDays(info, kVipDaysCeiling, clock.now());
    addVipDays(info, 30, clock.now());
    EXPECT_EQ(info.vipLeftTime, kVipDaysCeiling);
}

// A clock past the last four-digit date reads as that date, and arithmetic stops there,
// so nothing stored from it is a five-digit year.
TEST_F(VipDays, DatesStayWithinFourDigitYears) {
    const LocalDateTime last{9999, 12, 31, 23, 59, 59};
    EXPECT_EQ(last.addDays(1), last);
    EXPECT_EQ(last.addSeconds(1), last);
    EXPECT_EQ((LocalDateTime{1, 1, 1, 0, 0, 0}).addDays(-1), (LocalDateTime{1, 1, 1, 0, 0, 0}));
    EXPECT_EQ(LocalDateTime::fromSerialSeconds(std::numeric_limits<std::int64_t>::max() / 2), last);
    clock.set(last);
    clock.advance(86400);
    EXPECT_EQ(clock.now(), last);
    clock.set(LocalDateTime{10000, 1, 1, 0, 0, 0});
    EXPECT_EQ(clock.now(), last);
    EXPECT_EQ(clock.now().format(), "12/31/9999 23:59:59");

    // VIP bought then: the end date stays readable.
    BaseInfo info(clock.now());
    addVipDays(info, 30, clock.now());
    ASSERT_TRUE(info.vipEndDate.has_value());
    EXPECT_TRUE(LocalDateTime::parse(info.vipEndDate->format()).has_value());
}

}  // namespace
}  // namespace lollan::testing
