/*
 * Checks the arithmetic of a level's clock: the seconds it starts with, the stars for what is
 * left, a wrong word's cost and the time prop's gain. The functions share no state and work on
 * plain ints.
 */
#include "rules/LevelBudget.h"

#include <limits>

#include <gtest/gtest.h>

namespace lollan::rules {
namespace {

TEST(LevelBudget, TenSecondsALetterTwentyAWordAndNeverLessThanOne) {
    struct Case {
        int letters, words, seconds;
    };
    // 4 letters and 3 words give 4 * 10 + 3 * 20 = 100. Zero is raised to 1, and the largest int
    // stays put instead of overflowing.
    const Case cases[] = {{4, 3, 100}, {7, 12, 310},
                          {0, 0, 1},   {0, 1, 20},
                          {1, 0, 10},  {std::numeric_limits<int>::max(), 1, std::numeric_limits<int>::max()}};
    for (const Case& c : cases) EXPECT_EQ(levelBudget(c.letters, c.words), c.seconds) << c.letters << "/" << c.words;
}

TEST(LevelBudget, StarsByTheShareOfTheBudgetLeft) {
    struct Case {
        int budget, left, stars;
    };
    // Half the budget earns three stars and a quarter two. The half of 3 counts as 1, so 1 of 3
    // still earns three.
    const Case cases[] = {{100, 100, 3}, {100, 50, 3}, {100, 49, 2}, {100, 25, 2}, {100, 24, 1},
                          {100, 1, 1},   {100, 0, 0},  {100, -4, 0}, {1, 1, 3},    {3, 1, 3}};
    for (const Case& c : cases) EXPECT_EQ(starsFor(c.budget, c.left), c.stars) << c.left << " of " << c.budget;
}

TEST(LevelBudget, AWrongWordCostsFourSecondsAndTheTimePropNeverPassesTheBudget) {
    EXPECT_EQ(afterWrongWord(60), 56);
    // The cost is not stopped at zero.
    EXPECT_EQ(afterWrongWord(2), -2);
    struct Case {
        int left, budget, after;
    };
    // The prop adds 30 up to the budget: 88 + 30 = 118 becomes 90.
    const Case cases[] = {
        {10, 100, 40},
        {88, 90, 90},
        {90, 90, 90},
        {0, 30, 30},
        {std::numeric_limits<int>::max() - 1, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}};
    for (const Case& c : cases) EXPECT_EQ(afterTimeProp(c.left, c.budget), c.after) << c.left << " of " << c.budget;
}

}  // namespace
}  // namespace lollan::rules
