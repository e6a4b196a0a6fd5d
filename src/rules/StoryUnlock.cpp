/*
 * Maps each chapter to the entry it opens, and searches that map backwards for the stars an entry
 * needs. Entries count from 0, so by default chapter 5 opens entry 5, which is chapter 6.
 */
#include "rules/StoryUnlock.h"

#include "rules/ResultRewards.h"

namespace lollan::rules {

std::size_t entryOpenedBy(int chapter) {
    switch (chapter) {
        case 3: return kStory1Entry;
        case 9: return kStory2Entry;
        case 11: return kBossEntry;
        default: return std::size_t(chapter);
    }
}

std::optional<std::size_t> entryOpenedBySingle(std::size_t entry) {
    if (entry == kStory1Entry) return 3;
    if (entry == kStory2Entry) return 9;
    return std::nullopt;
}

int starsToOpen(std::size_t entry) {
    for (int chapter = 1; chapter <= int(kStoryChapters); ++chapter) {
        if (entryOpenedBy(chapter) == entry) return kStarsPerChapter * chapter;
    }
    // Opened by a single level: the stars that level itself needed.
    for (std::size_t single : {kStory1Entry, kStory2Entry}) {
        // Entry 3 (chapter 4) is opened by STORY1, which chapter 3 opens at 36 stars, so it shows
        // 36.
        if (entryOpenedBySingle(single) == entry) return starsToOpen(single);
    }
    return 0;
}

}  // namespace lollan::rules
