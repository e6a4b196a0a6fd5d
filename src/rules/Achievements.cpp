/*
 * Holds the table of achievements and picks out those a player has newly reached. Each row pairs a
 * target with a function that reads its progress from PlayStats, so newlyReached() can test every
 * goal in the same way. Nothing is recorded here: until the caller's stats list an id as earned,
 * the same row is returned on each call.
 */
#include "rules/Achievements.h"

namespace lollan::rules {

// The table is built on the first call and never changes afterwards, so the pointers
// newlyReached() hands out stay valid. The lambdas capture nothing, which is what lets them
// convert to the plain function pointer in Achievement; one with a capture would not compile.
const std::vector<Achievement>& achievements() {
    using S = const PlayStats&;
    // Goals on the same statistic are separate rows: going from 0 to 12 levels won reaches the
    // rows for 1 and 10 together. A yes-or-no goal gives 1 or 0 against a target of 1: daily_fast
    // gives 1 for a best time of 1 to 59 seconds, and 0 for a best time of 0.
    static const std::vector<Achievement> list = {
        {"first_level", "First Steps", "Win a level", "result/trophy", 1, 20, [](S s) { return s.totalLevelsWon(); }},
        {"levels_10", "Getting Warm", "Win 10 levels", "result/trophy", 10, 30, [](S s) { return s.totalLevelsWon(); }},
        {"levels_50", "Word Traveller", "Win 50 levels", "result/trophy", 50, 60,
         [](S s) { return s.totalLevelsWon(); }},
        {"levels_200", "Wordsmith", "Win 200 levels", "result/trophy", 200, 150,
         [](S s) { return s.totalLevelsWon(); }},
        {"words_100", "Hundred Words", "Find 100 words", "icons/rename", 100, 30, [](S s) { return s.words; }},
        {"words_1000", "Thousand Words", "Find 1,000 words", "icons/rename", 1000, 150, [](S s) { return s.words; }},
        {"bonus_10", "Off the Board", "Find 10 bonus words", "gifts/box", 10, 20, [](S s) { return s.bonusWords; }},
        {"bonus_100", "Bonus Hunter", "Find 100 bonus words", "gifts/box", 100, 100, [](S s) { return s.bonusWords; }},
        {"stars_30", "Starry", "Earn 30 stars", "result/star", 30, 30, [](S s) { return s.stars; }},
        {"stars_300", "Constellation", "Earn 300 stars", "result/star", 300, 150, [](S s) { return s.stars; }},
        {"no_hints", "On My Own", "Win a level without a hint", "props/hint", 1, 20, [](S s) { return s.noHintWins; }},
        {"no_hints_25", "Sharp Mind", "Win 25 levels without a hint", "props/hint", 25, 80,
         [](S s) { return s.noHintWins; }},
        {"perfect", "Three Stars", "Win a level with three stars", "result/star", 1, 20,
         [](S s) { return s.perfectWins; }},
        {"boss", "Boss Beaten", "Beat a land's boss", "icons/crown", 1, 100, [](S s) { return s.bossWins; }},
        {"free_12", "Free Spirit", "Win 12 free levels", "icons/gem", 12, 50, [](S s) { return s.levelsWon[1]; }},
        {"daily_first", "Daily Player", "Win a daily puzzle", "icons/calendar", 1, 20, [](S s) { return s.dailyWins; }},
        {"streak_7", "Week Streak", "Keep a 7-day daily streak", "icons/calendar", 7, 100,
         [](S s) { return s.bestStreak; }},
        {"streak_30", "Month Streak", "Keep a 30-day daily streak", "icons/calendar", 30, 300,
         [](S s) { return s.bestStreak; }},
        {"daily_fast", "Quick Thinker", "Win a daily in under a minute", "hud/clock", 1, 50,
         [](S s) { return s.bestDailySeconds > 0 && s.bestDailySeconds < 60 ? 1 : 0; }},
        {"helper", "Helping Hand", "Use 10 hints or time props", "props/time", 10, 20,
         [](S s) { return s.hints + s.timeProps; }},
    };
    return list;
}

std::vector<const Achievement*> newlyReached(const PlayStats& stats) {
    std::vector<const Achievement*> out;
    // The target itself counts as reached, so exactly 30 stars is enough for stars_30. Rows
    // already earned are skipped before their progress is read.
    for (const Achievement& a : achievements())
        if (!stats.hasEarned(a.id) && a.progress(stats) >= a.target) out.push_back(&a);
    return out;
}

}  // namespace lollan::rules
