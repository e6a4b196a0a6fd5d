#pragma once
// The player's statistics and the achievements earned, counted from the game's events
// and kept in their own entry of the save store ("PlayStats"), so a store from before
// them loads unchanged and reads as all zero.
#include <string>
#include <string_view>
#include <vector>

#include "state/GameEvent.h"

namespace lollan {

class SaveDataManager;

struct PlayStats {
    static constexpr int kModes = 3;  // story, free, daily

    int levelsWon[kModes] = {0, 0, 0};
    int stars = 0;
    int words = 0;
    int bonusWords = 0;
    int hints = 0;
    int timeProps = 0;
    int bossWins = 0;
    int noHintWins = 0;
    int perfectWins = 0;       // three stars
    int dailyWins = 0;         // today's puzzles won, practice not counted
    int bestDailySeconds = 0;  // 0: none yet
    int bestStreak = 0;
    std::vector<std::string> earned;  // achievement ids, in the order earned

    int totalLevelsWon() const { return levelsWon[0] + levelsWon[1] + levelsWon[2]; }
    bool hasEarned(std::string_view id) const;

    // Counts one event in.
    void apply(const GameEvent& event);

    // A missing or damaged entry reads as all zero (what did not read is logged).
    static PlayStats read(std::string_view text);
    static PlayStats load(const SaveDataManager& store);
    std::string text() const;
    void stage(SaveDataManager& store) const;

    friend bool operator==(const PlayStats&, const PlayStats&) = default;
};

}  // namespace lollan
