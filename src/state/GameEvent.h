#pragma once
// What happened in play, told to whoever counts it (statistics, achievements) through
// Session::events, so nothing has to scan the records to learn it.
#include <string>

namespace lollan {

struct GameEvent {
    enum class Kind { WordFound, LevelWon, HintUsed, TimePropUsed, DailyWon };
    GameEvent() = default;
    explicit GameEvent(Kind k) : kind(k) {}

    Kind kind = Kind::WordFound;
    int mode = 0;        // LevelWon: 0 story, 1 free, 2 daily
    std::string level;   // LevelWon: the level's name ("1-3", "BOSS", ...)
    int stars = 0;       // LevelWon
    int hints = 0;       // LevelWon: letters revealed by hints in the level
    int bonusWords = 0;  // LevelWon: bonus words found in the level
    int seconds = 0;     // DailyWon
    int streak = 0;      // DailyWon: the streak after it
};

}  // namespace lollan
