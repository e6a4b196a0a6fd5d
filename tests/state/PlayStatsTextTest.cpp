// The statistics entry as stored: its members' names and order are what older stores
// and backups hold, so the text is pinned byte for byte and read back whole.
#include <gtest/gtest.h>

#include "state/PlayStats.h"

namespace lollan {
namespace {

TEST(PlayStatsText, IsWrittenInTheStoredFormAndReadsBackWhole) {
    PlayStats s;
    s.levelsWon[0] = 1;
    s.levelsWon[1] = 2;
    s.levelsWon[2] = 3;
    s.stars = 4;
    s.words = 5;
    s.bonusWords = 6;
    s.hints = 7;
    s.timeProps = 8;
    s.bossWins = 9;
    s.noHintWins = 10;
    s.perfectWins = 11;
    s.dailyWins = 12;
    s.bestDailySeconds = 13;
    s.bestStreak = 14;
    s.earned = {"first_level", "streak_7"};
    EXPECT_EQ(s.text(),
              R"({"levelsWon":[1,2,3],"stars":4,"words":5,"bonusWords":6,"hints":7,"timeProps":8,"bossWins":9,)"
              R"("noHintWins":10,"perfectWins":11,"dailyWins":12,"bestDailySeconds":13,"bestStreak":14,)"
              R"("earned":["first_level","streak_7"]})");
    EXPECT_EQ(PlayStats::read(s.text()), s);
}

}  // namespace
}  // namespace lollan
