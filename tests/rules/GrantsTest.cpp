/*
 * Checks how grants reach the player's counters: a grant is multiplied or summed first, then each
 * amount is added to its own counter up to that counter's ceiling. Amounts too large for an int
 * have to stop at the limit at each of these steps, because signed overflow is undefined in C++.
 */
#include "rules/Grants.h"

#include <limits>

#include <gtest/gtest.h>

namespace lollan::rules {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(AddCapped, StopsAtTheCeilingAndAddsOrdinaryAmountsExactly) {
    struct Case {
        int value;
        std::int64_t amount;
        int ceiling;
        int expected;
    };
    // The amount is 64 bits wide, so four times kMax arrives whole and is cut only at the ceiling.
    // A negative amount stops at kMin in the same way.
    const Case cases[] = {
        {0, 100, kMax, 100},   {2147483000, 1000, kMax, kMax},  // the store's pack on a full counter
        {kMax, 1, kMax, kMax}, {kMax - 1, 1, kMax, kMax},      {90, 20, 100, 100},
        {150, 20, 100, 150},  // past a ceiling already: a grant takes nothing away
        {5, -3, 100, 2},       {kMin + 1, -5, kMax, kMin},     {0, std::int64_t(kMax) * 4, kMax, kMax},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(addCapped(c.value, c.amount, c.ceiling), c.expected)
            << c.value << " + " << c.amount << " under " << c.ceiling;
    }
    EXPECT_DOUBLE_EQ(addCapped(1.5, 0.5, 100.0), 2.0);
    EXPECT_DOUBLE_EQ(addCapped(99.75, 0.5, 100.0), 100.0);
    EXPECT_DOUBLE_EQ(addCapped(120.0, 0.5, 100.0), 120.0);
}

TEST(Grants, EveryCounterSaturatesAtItsCeilingInsteadOfWrapping) {
    BaseInfo info;
    // Each counter starts at its ceiling or just below, so the doubled grant goes past all five.
    info.diamond = kMax - 10;
    info.addTime_Prop = kMax;
    info.sign_Prop = kMax - 1;
    info.hp = kMax - 2;
    info.coin = ceilingOf(Counter::Cash) - 0.25;
    applyGrant(info, times(Grant{1000, 0.5, 3, 3, 3}, 2));
    EXPECT_EQ(info.diamond, kMax);
    EXPECT_EQ(info.addTime_Prop, kMax);
    EXPECT_EQ(info.sign_Prop, kMax);
    EXPECT_EQ(info.hp, kMax);
    EXPECT_DOUBLE_EQ(info.coin, ceilingOf(Counter::Cash));
}

TEST(Grants, AnOrdinaryGrantAddsEachAmountToItsOwnCounter) {
    // Each counter gets a different amount, so a mix-up between two of them shows.
    BaseInfo info;
    info.diamond = 7;
    info.coin = 1.0;
    info.addTime_Prop = 1;
    info.sign_Prop = 2;
    info.hp = 3;
    applyGrant(info, Grant{300, 0.5, 2, 4, 1} + Grant{500, 0, 0, 0, 0});
    EXPECT_EQ(info.diamond, 807);
    EXPECT_DOUBLE_EQ(info.coin, 1.5);
    EXPECT_EQ(info.addTime_Prop, 3);
    EXPECT_EQ(info.sign_Prop, 6);
    EXPECT_EQ(info.hp, 4);
}

TEST(Grants, TimesAndSumsHoldWithinTheIntRange) {
    EXPECT_EQ(times(Grant{160, 0.5, 2, 0, 1}, 2), (Grant{320, 1.0, 4, 0, 2}));
    // Each doubling has to be capped by itself, before applyGrant sees the amount.
    EXPECT_EQ(times(Grant{kMax, 0, 0, 0, 0}, 2).diamonds, kMax);
    EXPECT_EQ((Grant{kMax, 0, 0, 0, 0} + Grant{kMax, 0, 0, 0, 0}).diamonds, kMax);
}

TEST(VipDays, AGrantAddsOnlyWhatTheCeilingStillLeaves) {
    struct Case {
        int left, days, expected;
    };
    // The ceiling is 3650 days: with 3645 left, 7 more give only 5. A negative rest counts as 0,
    // and negative days add nothing.
    const Case cases[] = {{0, 7, 7},    {30, 365, 365}, {3645, 7, 5}, {3650, 7, 0},
                          {kMax, 7, 0}, {-3, 7, 7},     {10, -4, 0},  {0, kMax, 3650}};
    for (const Case& c : cases) EXPECT_EQ(vipDaysToAdd(c.left, c.days), c.expected) << c.left << " + " << c.days;
}

}  // namespace
}  // namespace lollan::rules
