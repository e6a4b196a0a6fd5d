/*
 * Checks refilling lives for diamonds, the life an ad adds, and the texts that go with them.
 * refillLives returns the new counts together with a result, so a refusal must hand both counts
 * back unchanged.
 */
#include "rules/LivesRefill.h"

#include <gtest/gtest.h>

namespace lollan::rules {
namespace {

TEST(LivesRefill, ARefillFillsForItsPriceOrSaysWhyNot) {
    struct Case {
        const char* what;
        int lives, diamonds;
        bool vip;
        Refill result;
        int livesAfter, diamondsAfter;
    };
    // The cap is 50, or 99 for a VIP, and the price is 360, so 400 leaves 40. Lives above the cap
    // are kept, not cut down to it.
    const Case cases[] = {
        {"plain", 3, 400, false, Refill::Done, 50, 40},
        {"vip", 3, 360, true, Refill::Done, 99, 0},
        {"full", 50, 400, false, Refill::AlreadyFull, 50, 400},
        {"vip over plain full", 60, 400, true, Refill::Done, 99, 40},
        {"above full", 120, 400, true, Refill::AlreadyFull, 120, 400},
        {"short", 3, 359, false, Refill::TooFewDiamonds, 3, 359},
    };
    for (const Case& c : cases) {
        const RefillOutcome out = refillLives(c.lives, c.diamonds, c.vip);
        EXPECT_EQ(out.result, c.result) << c.what;
        EXPECT_EQ(out.lives, c.livesAfter) << c.what;
        EXPECT_EQ(out.diamonds, c.diamondsAfter) << c.what;
    }
}

TEST(LivesRefill, AnAdAddsALifeOnlyBelowTheCap) {
    EXPECT_TRUE(adAddsLife(0));
    // 49 is the last count that still gains a life.
    EXPECT_TRUE(adAddsLife(49));
    EXPECT_FALSE(adAddsLife(50));
    EXPECT_EQ(refillPriceLabel(), "360 diamonds");
    EXPECT_EQ(lifeIntervalLabel(), "A life comes back every 10 minutes.\nEach level costs one.");
}

}  // namespace
}  // namespace lollan::rules
