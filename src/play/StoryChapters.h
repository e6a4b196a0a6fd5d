#pragma once
// How a land's chapter list is laid out: chapters 1 to 11 at entries 0 to 10, six
// levels each named "chapter-level" (3-6), then the single levels "STORY1", "STORY2"
// and "BOSS" at entries 11, 12 and 13.
#include <cstddef>
#include <string>

#include "state/Session.h"

namespace lollan::story {

constexpr std::size_t kStory1Entry = 11;
constexpr std::size_t kStory2Entry = 12;
constexpr std::size_t kBossEntry = 13;
constexpr int kLevelsPerChapter = 6;

// "c-l" as two whole numbers of 1 or more; false for anything else.
bool chapterAndLevel(const std::string& name, int& chapter, int& level);

// The first level of entry `entry`, or null when the list has no such entry or it has
// no level.
BaseLvInfo* firstLevelOf(StoryLvList* list, std::size_t entry);

}  // namespace lollan::story
