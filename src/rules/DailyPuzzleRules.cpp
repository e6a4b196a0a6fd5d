/*
 * Turns a date, a streak and a hint count into the daily puzzle's day number, reward and stars.
 */
#include "rules/DailyPuzzleRules.h"

namespace lollan::rules {

long long dailyDayIndex(const LocalDateTime& date) { return date.datesSince(kDailyFirstDay); }

Grant dailyGrant(int streak) {
    // 0 also divides evenly by 7, so a streak of 0 has to be excluded first.
    const bool milestone = streak > 0 && streak % kDailyStreakEvery == 0;
    return Grant{milestone ? kDailyStreakDiamonds : kDailyDiamonds, 0, 0, 0, 0};
}

int dailyStars(int hints) {
    if (hints <= 0) return 3;
    return hints == 1 ? 2 : 1;
}

}  // namespace lollan::rules
