#pragma once
// What the daily puzzle remembers, kept in its own entry of the save store ("DailyPuzzle")
// so a store from before it loads unchanged: the dates won (as days since the first daily
// date), the streak and the best one, the last date rewarded, the best time.
//
// A date counts once: a win for a date on or before the last one rewarded grants nothing
// and leaves the streak as it is, so a clock set back (or forward and back) never pays a
// day twice nor breaks a streak kept (the daily sign-in's rule). A past date played from
// the calendar is practice: it is never rewarded and never counts towards the streak.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/time/LocalDateTime.h"

namespace lollan {

class SaveDataManager;

struct DailyRecord {
    static constexpr std::size_t kMaxDays = 4000;  // about eleven years of dates won

    std::vector<long long> won;  // day indices, ascending, each once
    int streak = 0;
    int bestStreak = 0;
    long long lastRewarded = -1000000;  // day index of the last rewarded win
    int bestSeconds = 0;                // 0: none yet
    int played = 0;                     // daily wins, practice included

    // A missing or damaged entry reads as a fresh record (what did not read is logged).
    static DailyRecord read(std::string_view text);
    static DailyRecord load(const SaveDataManager& store);
    std::string text() const;
    // Puts the entry into the store; the next save writes it with whatever else changed.
    void stage(SaveDataManager& store) const;

    // The streak as it stands on `today`: gone once a date was missed.
    int streakOn(long long today) const;
    bool wonOn(long long day) const;

    struct Win {
        bool rewarded = false;
        int streak = 0;  // the streak after this win
    };
    // A win of day `day`'s puzzle on day `today` in `seconds`.
    Win recordWin(long long day, long long today, int seconds);

    friend bool operator==(const DailyRecord&, const DailyRecord&) = default;
};

}  // namespace lollan
