/*
 * Ties the star totals of story entries to closesChapter, which decides when a chapter is done. It
 * also checks that the chapters and the two single levels together open the entries without gaps
 * or overlaps.
 */
#include "rules/StoryUnlock.h"

#include <gtest/gtest.h>

#include "rules/ResultRewards.h"

namespace lollan::rules {
namespace {

// The padlock's figure is the least total that really opens the entry: one star fewer
// and the chapter that opens it does not close.
TEST(StoryUnlock, ThePadlockNeedIsTheLeastTotalThatClosesTheOpeningChapter) {
    for (int chapter = 1; chapter <= int(kStoryChapters); ++chapter) {
        const int need = starsToOpen(entryOpenedBy(chapter));
        // A chapter can close at level 6, so here the stars alone decide.
        EXPECT_TRUE(closesChapter(chapter, 6, need)) << "chapter " << chapter;
        EXPECT_FALSE(closesChapter(chapter, 6, need - 1)) << "chapter " << chapter;
    }
}

TEST(StoryUnlock, EveryEntryButTheFirstIsOpenedByExactlyOneRule) {
    for (std::size_t entry = 1; entry <= kBossEntry; ++entry) {
        int openers = 0;
        // A sum of 0 would leave the entry locked for good, and 2 would mean that two rules open
        // it.
        for (int chapter = 1; chapter <= int(kStoryChapters); ++chapter) openers += entryOpenedBy(chapter) == entry;
        // An empty optional equals no entry, so it adds 0.
        for (std::size_t single : {kStory1Entry, kStory2Entry}) openers += entryOpenedBySingle(single) == entry;
        EXPECT_EQ(openers, 1) << "entry " << entry;
    }
    EXPECT_EQ(starsToOpen(0), 0);
    EXPECT_FALSE(entryOpenedBySingle(kBossEntry).has_value());
}

TEST(StoryUnlock, AChapterAfterASingleLevelAsksWhatThatLevelAsked) {
    struct Case {
        std::size_t entry;
        int stars;
    };
    // Entry 3 asks the same 36 as kStory1Entry before it, while entry 4 is back on 4 * 12 = 48.
    const Case cases[] = {{1, 12},  {2, 24},   {kStory1Entry, 36}, {3, 36}, {4, 48}, {kStory2Entry, 108},
                          {9, 108}, {10, 120}, {kBossEntry, 132}};
    for (const Case& c : cases) EXPECT_EQ(starsToOpen(c.entry), c.stars) << "entry " << c.entry;
}

}  // namespace
}  // namespace lollan::rules
