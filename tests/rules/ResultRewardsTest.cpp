/*
 * Checks what a finished level can pay: the chapter box, the gifts, the stars of a skipped level
 * and the opening ad. The draw is passed in as a number from 0 to 999, so each outcome can be
 * tested exactly.
 */
#include "rules/ResultRewards.h"

#include <gtest/gtest.h>

#include "platform/core/Random.h"

namespace lollan::rules {
namespace {

TEST(ChapterBox, ADrawReadsTheWeightsInOrder) {
    // Weights 15 / 60 / 20 / 5 of 1000: 0-149, 150-749, 750-949, 950-999.
    struct Case {
        int draw, diamonds;
    };
    // Each prize is tried at its first and last draw, which catches a bound that is off by one.
    const Case cases[] = {{0, 350}, {149, 350}, {150, 150}, {749, 150}, {750, 250}, {949, 250}, {950, 500}, {999, 500}};
    for (const Case& c : cases) {
        const ChapterBox box = openChapterBox(chapterBoxOdds(), c.draw, false, 0);
        EXPECT_EQ(box.diamonds, c.diamonds) << c.draw;
        EXPECT_FALSE(box.firstBox);
        EXPECT_FALSE(box.drewNothing);
    }
}

TEST(ChapterBox, TheFirstBoxGivesAThousandOnlyToAPlayerHoldingFewer) {
    struct Case {
        bool firstLeft;
        int held, diamonds;
        bool firstBox;
    };
    // Draw 300 gives 150 by the weights, so that amount shows the first-box gift was not applied.
    const Case cases[] = {
        {true, 0, kFirstBox, true}, {true, 999, kFirstBox, true}, {true, 1000, 150, false}, {false, 0, 150, false}};
    for (const Case& c : cases) {
        const ChapterBox box = openChapterBox(chapterBoxOdds(), 300, c.firstLeft, c.held);
        EXPECT_EQ(box.diamonds, c.diamonds) << c.held;
        EXPECT_EQ(box.firstBox, c.firstBox) << c.held;
    }
}

TEST(ChapterBox, ATableThatSumsToNothingGivesItsSmallestPrize) {
    // With all weights at zero no draw can land, so the lowest amount is given wherever it stands
    // in the table; an empty table gives 0.
    const ChapterBox box = openChapterBox({{0, 400}, {0, 90}, {0, 250}}, 10, false, 0);
    EXPECT_TRUE(box.drewNothing);
    EXPECT_EQ(box.diamonds, 90);
    EXPECT_EQ(openChapterBox({}, 10, false, 0).diamonds, 0);
}

TEST(ResultRewards, AChapterClosesAtItsSixthLevelWithTwelveStarsAChapter) {
    struct Case {
        int chapter, index, stars;
        bool closes;
    };
    // The need is 12 stars times the chapter, so chapter 3 asks 36. At index 5 even 18 stars do
    // not close chapter 1.
    const Case cases[] = {{1, 6, 12, true}, {1, 6, 11, false}, {1, 5, 18, false},
                          {3, 6, 36, true}, {3, 6, 35, false}, {11, 6, 132, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(closesChapter(c.chapter, c.index, c.stars), c.closes)
            << c.chapter << "-" << c.index << " " << c.stars;
    }
}

TEST(ResultRewards, GiftsSkipsAndTheOpeningAd) {
    EXPECT_EQ(smallGift(), (Grant{20, 0, 0, 0, 0}));
    EXPECT_EQ(bossGift(), (Grant{100, 0.5, 0, 0, 0}));
    EXPECT_EQ(skippedLevelStars(0), 2);
    // A skip lifts the stars to 2 but does not lower a 3.
    EXPECT_EQ(skippedLevelStars(3), 3);
    EXPECT_TRUE(openingAdFor(0));
    EXPECT_TRUE(openingAdFor(249));
    EXPECT_FALSE(openingAdFor(250));
    EXPECT_FALSE(openingAdFor(999));
}

TEST(ResultRewards, TheDrawComesFromTheRandomSourcePassedIn) {
    // Equal seeds give equal sequences, so a draw that took more or fewer values from its source
    // would drift away from b.
    Random a(7), b(7);
    for (int i = 0; i < 50; ++i) {
        const int draw = drawPerMille(a);
        EXPECT_EQ(draw, b.uniformInt(0, 999));
        EXPECT_GE(draw, 0);
        EXPECT_LE(draw, 999);
    }
}

}  // namespace
}  // namespace lollan::rules
