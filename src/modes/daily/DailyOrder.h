#pragma once
// Which level is the daily puzzle of a date. Levels 601 to 1000 are reached by no other
// mode; the daily plays them in an order fixed by a seed, so every player sees the same
// puzzle on a date, and no level comes twice before the order starts again.
//
// The wanted difficulty is a 7-letter wheel, 8 to 12 words and a word that takes the whole
// wheel. Fewer than 400 of the shipped levels meet it, so the cycle mixes in the others
// (the shipped ones all have 7 letters and a full-wheel word, and 13 or 14 words): each
// group is shuffled on its own, and the mid levels are spread evenly over the cycle.
#include <cstdint>
#include <vector>

#include "platform/core/time/LocalDateTime.h"

namespace lollan {

struct PackInfo;

struct DailyLevelShape {
    int number = 0;  // GameLevelNumber
    int letters = 0;
    int words = 0;
    bool fullWheelWord = false;
};

class DailyOrder {
public:
    static constexpr int kFirstLevel = 601;
    static constexpr int kLastLevel = 1000;
    static constexpr std::uint64_t kSeed = 0x4C6F6C6C616E4461ull;

    static bool isMid(const DailyLevelShape& shape);

    // The order over `shapes` (each level once): mid levels spread among the others.
    static DailyOrder fromShapes(const std::vector<DailyLevelShape>& shapes, std::uint64_t seed = kSeed);
    // The shapes of levels kFirstLevel..kLastLevel of the numbered packs.
    static std::vector<DailyLevelShape> shapesOf(std::vector<PackInfo>& packs);

    // The level of `date` (0 when there are no levels); the order repeats every size() days.
    int levelFor(const LocalDateTime& date) const;
    int size() const { return int(levels_.size()); }
    int midCount() const { return mid_; }
    const std::vector<int>& levels() const { return levels_; }

private:
    std::vector<int> levels_;
    int mid_ = 0;
};

}  // namespace lollan
