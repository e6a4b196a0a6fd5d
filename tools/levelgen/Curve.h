#pragma once
// The orders in which a player meets the levels, and the rules that keep the difficulty
// smooth in each: free mode plays puzzles 1, 2, 3 … in turn; each story land plays its
// chapters' target numbers, the first six shared by every land and the rest shifted by 14
// puzzles per land.
#include <string>
#include <vector>

#include "Level.h"

namespace levelgen {

inline constexpr int kFreeLevels = 600;  // fifty modules of twelve
inline constexpr int kLands = 5;
inline constexpr int kMaxWheelGrowth = 1;
inline constexpr int kMaxWordGrowth = 3;
inline constexpr int kFiveLettersBy = 30;  // the first five-letter wheel comes no later
inline constexpr int kRepeatWindow = 20;
inline constexpr int kMaxRepeats = 2;  // boards per answer within one window

// Familiarity: an answer said fewer than kFamiliarCount times in the spoken-frequency list, or
// on the hand-kept list of odd answers (archaic, poetic, regional, abbreviation- or name-like),
// is unfamiliar. Odd answers stay out of the first kPlainStart levels of every order, and the
// share of unfamiliar answers, taken over windows of kFamiliarityWindow levels of an order,
// moves by at most kMaxFamiliarityStep from one window to the next.
inline constexpr long kFamiliarCount = 200;
inline constexpr int kPlainStart = 150;
inline constexpr int kFamiliarityWindow = 20;
inline constexpr double kMaxFamiliarityStep = 0.04;

struct PlayOrder {
    std::string name;          // "free", "land 0" … "land 4"
    std::vector<int> puzzles;  // game-wide level numbers, in play order (a puzzle may come twice)
};

// The story targets in play order: chapters 1-3, STORY1, chapters 4-9, STORY2, chapters 10
// and 11, BOSS, with the chapter offsets of the default story list.
std::vector<int> storyTargets();
// The puzzle a story target plays in a land.
int storyPuzzle(int target, int land);
// Free mode and the five lands.
std::vector<PlayOrder> playOrders();
// The highest puzzle number any order asks for.
int highestPuzzle();

struct Step {
    std::string order;
    int from = 0;  // puzzle numbers
    int to = 0;
    int wheelGrowth = 0;
    int wordGrowth = 0;
};

// The puzzles of the order that exist among `count` levels, in play order; free mode runs on
// past its end through every level.
std::vector<int> sequence(const PlayOrder& order, int count);

// Every consecutive pair of every order whose puzzles both exist in `levels` (level n at
// index n-1).
std::vector<Step> steps(const std::vector<Level>& levels);

}  // namespace levelgen
