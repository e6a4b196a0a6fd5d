#pragma once
// A level's clock: the seconds it starts with, what a wrong word and the time prop do
// to it, and the stars the seconds left are worth.
namespace lollan::rules {

constexpr int kSecondsPerLetter = 10;
constexpr int kSecondsPerWord = 20;
constexpr int kWrongWordSeconds = 4;
constexpr int kTimePropSeconds = 30;
// Each coin of the board flies to the diamond counter worth this many diamonds.
constexpr int kDiamondsPerCoin = 10;

// The seconds a level of `letters` letters and `words` words gets (at least 1, so the
// countdown bar never divides by zero).
int levelBudget(int letters, int words);
// The seconds left after a wrong word.
int afterWrongWord(int left);
// The seconds left after the time prop: never past the budget.
int afterTimeProp(int left, int budget);
// 3 stars for half the budget left or more, 2 for a quarter, 1 for any second, else 0.
int starsFor(int budget, int left);
// A relaxed clock: twice the seconds (saturating).
int relaxedBudget(int budget);
// An untimed level's stars, by the hints spent: 3 with none, 2 with one, else 1.
int starsForHelp(int hintsUsed);

}  // namespace lollan::rules
