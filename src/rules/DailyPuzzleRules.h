#pragma once
// The daily puzzle's rules: one puzzle a date for every player, counted from a fixed first
// day; a small reward once a date, more on every seventh day of a streak; stars by the
// hints taken, since the clock only counts up; and the prices of the finer hints.
#include "platform/core/time/LocalDateTime.h"
#include "rules/Grants.h"

namespace lollan::rules {

// Day 0 of the daily order.
inline constexpr LocalDateTime kDailyFirstDay{2027, 1, 1, 0, 0, 0};
inline constexpr int kDailyCycleDays = 400;

inline constexpr int kDailyDiamonds = 50;
inline constexpr int kDailyStreakDiamonds = 200;
inline constexpr int kDailyStreakEvery = 7;

// Finer hints, in diamonds; with a hint prop held, each costs one prop instead.
inline constexpr int kLetterHintDiamonds = 20;
inline constexpr int kMeaningClueDiamonds = 30;

// Days from the first day to `date`'s date; negative before it.
long long dailyDayIndex(const LocalDateTime& date);

// What winning a daily puzzle on the day that makes the streak `streak` long grants.
Grant dailyGrant(int streak);

// Stars for a daily puzzle won after `hints` letters were revealed.
int dailyStars(int hints);

}  // namespace lollan::rules
