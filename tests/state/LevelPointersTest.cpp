// The level in play stays pointed at while the lists it lives in are assigned.
#include <gtest/gtest.h>

#include "StateFixture.h"

namespace lollan {
namespace {

struct LevelPointersTest : testing::StateFixture {};

TEST_F(LevelPointersTest, AssigningAListOfAnotherSizeKeepsThePointersOnTheirLevels) {
    boot();
    PublicLollan::curPlayingLvInfo = &PublicLollan::lvList->at(2).Group[3];
    PublicLollan::nextPlayingLvInfo = &PublicLollan::freeLvList->at(4).Group[1].levelList[2];

    // Larger lists than before, by copy and by move: both move the levels in memory.
    StoryLvList story = PublicLollan::lvList;
    story.resize(40, story.back());
    story[2].Group[3].lvStar = 2;
    PublicLollan::lvList = story;
    FreeLvList free = PublicLollan::freeLvList;
    free.resize(120, free.back());
    free[4].Group[1].levelList[2].lvStar = 1;
    PublicLollan::freeLvList = std::move(free);

    ASSERT_EQ(PublicLollan::curPlayingLvInfo, &PublicLollan::lvList->at(2).Group[3]);
    EXPECT_EQ(PublicLollan::curPlayingLvInfo->LvName, "3-4");
    EXPECT_EQ(PublicLollan::curPlayingLvInfo->lvStar, 2);
    ASSERT_EQ(PublicLollan::nextPlayingLvInfo, &PublicLollan::freeLvList->at(4).Group[1].levelList[2]);
    EXPECT_EQ(PublicLollan::nextPlayingLvInfo->LevelIdx, 55);
    EXPECT_EQ(PublicLollan::nextPlayingLvInfo->lvStar, 1);

    // Another list's assignment leaves them alone.
    PublicLollan::lvList3 = InitGame().getDefaultStoryLvList();
    EXPECT_EQ(PublicLollan::curPlayingLvInfo, &PublicLollan::lvList->at(2).Group[3]);
}

TEST_F(LevelPointersTest, AListWithoutThePlaceOfTheLevelClearsItsPointer) {
    boot();
    PublicLollan::curPlayingLvInfo = &PublicLollan::lvList4->at(12).Group[0];
    PublicLollan::nextPlayingLvInfo = &PublicLollan::lvList4->at(0).Group[0];
    StoryLvList shorter(PublicLollan::lvList4->begin(), PublicLollan::lvList4->begin() + 3);
    PublicLollan::lvList4 = shorter;
    EXPECT_EQ(PublicLollan::curPlayingLvInfo, nullptr);
    EXPECT_EQ(PublicLollan::nextPlayingLvInfo, &PublicLollan::lvList4->at(0).Group[0]);
}

}  // namespace
}  // namespace lollan
