/*
 * Computes a level's seconds and stars from the arguments alone; sums that can grow are made in 64
 * bits and then capped.
 */
#include "rules/LevelBudget.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace lollan::rules {

int levelBudget(int letters, int words) {
    // 5 letters and 2 words give 10 * 5 + 20 * 2 = 90 seconds.
    const std::int64_t seconds = std::int64_t(kSecondsPerLetter) * letters + std::int64_t(kSecondsPerWord) * words;
    return int(std::clamp<std::int64_t>(seconds, 1, std::numeric_limits<int>::max()));
}

// Not held at 0: 3 seconds left become -1.
int afterWrongWord(int left) { return left - kWrongWordSeconds; }

int afterTimeProp(int left, int budget) {
    return int(std::min<std::int64_t>(budget, std::int64_t(left) + kTimePropSeconds));
}

int starsFor(int budget, int left) {
    // The divisions round down: for a budget of 90 the limits are 45 and 22 seconds.
    if (left >= budget / 2) return 3;
    if (left >= budget / 4) return 2;
    if (left >= 1) return 1;
    return 0;
}

int relaxedBudget(int budget) {
    return int(std::min<std::int64_t>(std::int64_t(budget) * 2, std::numeric_limits<int>::max()));
}

int starsForHelp(int hintsUsed) {
    if (hintsUsed <= 0) return 3;
    if (hintsUsed == 1) return 2;
    return 1;
}

}  // namespace lollan::rules
