/*
 * Checks the prize wheel from draw to prize. wheelSliceFor turns a draw from 0 to 999 into a slice
 * number, and wheelGrant and wheelLabel take that number to give the prize and its text.
 */
#include "rules/WheelPrizes.h"

#include <gtest/gtest.h>

#include "platform/core/Random.h"

namespace lollan::rules {
namespace {

TEST(WheelPrizes, ADrawLandsOnTheSliceWhoseShareHoldsIt) {
    // Chances 30 20 12 2 14 6 11 5 of 100: each slice's first and last draw.
    struct Case {
        int draw, slice;
    };
    // One chance in 100 covers ten draws. Slice 3 starts at 620 because 30 + 20 + 12 = 62 come
    // before it, and its 2 chances end at 639.
    const Case cases[] = {{0, 0},   {299, 0}, {300, 1}, {499, 1}, {500, 2}, {619, 2}, {620, 3}, {639, 3},
                          {640, 4}, {779, 4}, {780, 5}, {839, 5}, {840, 6}, {949, 6}, {950, 7}, {999, 7}};
    for (const Case& c : cases) EXPECT_EQ(wheelSliceFor(c.draw), c.slice) << c.draw;
    Random random(11);
    for (int i = 0; i < 20; ++i) {
        const int slice = wheelSliceFor(random);
        EXPECT_GE(slice, 0);
        EXPECT_LT(slice, kWheelSlices);
    }
}

TEST(WheelPrizes, EachSliceGivesItsAmountToItsCounterAndTheAdDoublesIt) {
    struct Case {
        int slice, times;
        Grant grant;
        const char* label;
    };
    // The factor changes the grant but not the label: slice 1 doubled gives 240 and still reads
    // x120.
    const Case cases[] = {
        {0, 1, {60, 0, 0, 0, 0}, "x60"},     {1, 2, {240, 0, 0, 0, 0}, "x120"}, {2, 1, {160, 0, 0, 0, 0}, "x160"},
        {3, 2, {2000, 0, 0, 0, 0}, "x1000"}, {4, 1, {0, 0, 1, 0, 0}, "x1"},     {5, 2, {0, 0, 4, 0, 0}, "x2"},
        {6, 1, {0, 0, 0, 1, 0}, "x1"},       {7, 2, {0, 0, 0, 4, 0}, "x2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wheelGrant(c.slice, c.times), c.grant) << c.slice;
        EXPECT_EQ(wheelLabel(c.slice), c.label) << c.slice;
    }
    // A slice number off either end of the wheel grants nothing.
    EXPECT_EQ(wheelGrant(-1, 1), Grant{});
    EXPECT_EQ(wheelGrant(kWheelSlices, 1), Grant{});
}

TEST(WheelPrizes, TheNoteSpellsTheDailySpinsAndTheCooldown) {
    EXPECT_EQ(wheelNoteLabel(), "Three spins a day, ten minutes apart.\nWatch a video to double the prize!");
}

}  // namespace
}  // namespace lollan::rules
