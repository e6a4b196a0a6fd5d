#pragma once
// Which entry of a land's chapter list opens when, and so the stars a locked entry shows
// on its padlock. A chapter closes at its sixth level with 12 stars a chapter so far and
// opens the entry after it, or the single level that comes between; "STORY1" and
// "STORY2" open the chapter after them with no further stars.
#include <cstddef>
#include <optional>

namespace lollan::rules {

// The list's layout: chapters 1 to 11 at entries 0 to 10, then the single levels.
constexpr std::size_t kStoryChapters = 11;
constexpr std::size_t kStory1Entry = 11;
constexpr std::size_t kStory2Entry = 12;
constexpr std::size_t kBossEntry = 13;

// The entry chapter `chapter` (1 to 11) opens when it closes.
std::size_t entryOpenedBy(int chapter);
// The entry a single level opens when won ("STORY1" opens chapter 4); none for the boss.
std::optional<std::size_t> entryOpenedBySingle(std::size_t entry);
// The stars of the whole story that entry `entry` opens with: 0 for the first chapter
// and for an entry no rule opens.
int starsToOpen(std::size_t entry);

}  // namespace lollan::rules
