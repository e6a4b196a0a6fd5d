// The level in play stays pointed at while the lists it lives in are assigned.
#include <gtest/gtest.h>

#include "StateFixture.h"

namespace lollan {
namespace {

struct LevelPointersTest : testing::StateFixture {};

TEST_F(LevelPointersTest, AssigningAListOfAnotherSizeKeepsThePointersOnTheirLevels) {
    boot();
    session.curPlayingLvInfo = &session.lvList->at(2).Group[3];
    session.nextPlayingLvInfo = &session.freeLvList->at(4).Group[1].levelList[2];

    // Larger lists than before, by copy and by move: both move the levels in memory.
    StoryLvList story = session.lvList;
    story.resize(40, story.back());
    story[2].Group[3].lvStar = 2;
    session.lvList = story;
    FreeLvList free = session.freeLvList;
    free.resize(120, free.back());
    free[4].Group[1].levelList[2].lvStar = 1;
    session.freeLvList = std::move(free);

    ASSERT_EQ(session.curPlayingLvInfo, &session.lvList->at(2).Group[3]);
    EXPECT_EQ(session.curPlayingLvInfo->LvName, "3-4");
    EXPECT_EQ(session.curPlayingLvInfo->lvStar, 2);
    ASSERT_EQ(session.nextPlayingLvInfo, &session.freeLvList->at(4).Group[1].levelList[2]);
    EXPECT_EQ(session.nextPlayingLvInfo->LevelIdx, 55);
    EXPECT_EQ(session.nextPlayingLvInfo->lvStar, 1);

    // Another list's assignment leaves them alone.
    session.lvList3 = InitGame().getDefaultStoryLvList();
    EXPECT_EQ(session.curPlayingLvInfo, &session.lvList->at(2).Group[3]);
}

TEST_F(LevelPointersTest, AListWithoutThePlaceOfTheLevelClearsItsPointer) {
    boot();
    session.curPlayingLvInfo = &session.lvList4->at(12).Group[0];
    session.nextPlayingLvInfo = &session.lvList4->at(0).Group[0];
    StoryLvList shorter(session.lvList4->begin(), session.lvList4->begin() + 3);
    session.lvList4 = shorter;
    EXPECT_EQ(session.curPlayingLvInfo, nullptr);
    EXPECT_EQ(session.nextPlayingLvInfo, &session.lvList4->at(0).Group[0]);
}

}  // namespace
}  // namespace lollan
