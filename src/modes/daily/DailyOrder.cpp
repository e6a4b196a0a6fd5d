/*
 * Turns the level files into a fixed cycle of daily levels. shapesOf measures each playable level,
 * fromShapes shuffles and merges the two difficulty groups from a seed, and levelFor picks the
 * entry for a date. The same levels and seed give the same cycle.
 */
#include "modes/daily/DailyOrder.h"

#include <algorithm>

#include "platform/core/Random.h"
#include "puzzle/controller/Utf16.h"
#include "puzzle/level/LevelCatalog.h"
#include "rules/DailyPuzzleRules.h"

namespace lollan {
namespace {

// Fisher-Yates on the game's own generator: the same on every standard library.
void shuffle(std::vector<int>& v, Random& random) {
    for (int i = int(v.size()) - 1; i > 0; --i) std::swap(v[std::size_t(i)], v[std::size_t(random.uniformInt(0, i))]);
}

}  // namespace

bool DailyOrder::isMid(const DailyLevelShape& s) {
    return s.letters == 7 && s.words >= 8 && s.words <= 12 && s.fullWheelWord;
}

DailyOrder DailyOrder::fromShapes(const std::vector<DailyLevelShape>& shapes, std::uint64_t seed) {
    std::vector<DailyLevelShape> sorted = shapes;
    // Gives the shuffles the same starting sequence whatever order the levels came in, and puts
    // equal numbers side by side, which std::unique needs.
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.number < b.number; });
    sorted.erase(
        std::unique(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.number == b.number; }),
        sorted.end());
    std::vector<int> mid, other;
    for (const auto& s : sorted) (isMid(s) ? mid : other).push_back(s.number);
    Random random(seed);
    shuffle(mid, random);
    shuffle(other, random);
    DailyOrder order;
    order.mid_ = int(mid.size());
    const std::size_t total = mid.size() + other.size();
    std::size_t m = 0, o = 0;
    // With 2 mid levels and 3 others the share (day + 1) * 2 / 5 runs 0, 0, 1, 1, 2, so days 2 and
    // 4 take the mid ones. It steps up exactly mid.size() times, so neither list is overrun.
    for (std::size_t day = 0; day < total; ++day) {
        // Day `day` takes a mid level when the mid share steps up on it.
        const bool takeMid = (day + 1) * mid.size() / total > day * mid.size() / total;
        order.levels_.push_back(takeMid ? mid[m++] : other[o++]);
    }
    return order;
}

std::vector<DailyLevelShape> DailyOrder::shapesOf(std::vector<PackInfo>& packs) {
    std::vector<DailyLevelShape> out;
    for (int n = kFirstLevel; n <= kLastLevel; ++n) {
        const auto at = findLevelByNumber(packs, n);
        // Skipped levels make the cycle shorter than the number range.
        if (!at || !at->levelData || !at->levelData->IsPlayable()) continue;
        const LevelData& level = *at->levelData;
        DailyLevelShape s;
        s.number = n;
        const std::u16string wheel = toUtf16(level.Letters());
        s.letters = int(wheel.size());
        s.words = int(level.Words().size());
        std::u16string sortedWheel = wheel;
        std::sort(sortedWheel.begin(), sortedWheel.end());
        for (const WordData& w : level.Words()) {
            std::u16string word = toUtf16(w.Word);
            std::sort(word.begin(), word.end());
            // Sorted letters compare as anagrams: "eat" and "tea" both become "aet".
            s.fullWheelWord = s.fullWheelWord || word == sortedWheel;
        }
        out.push_back(s);
    }
    return out;
}

int DailyOrder::levelFor(const LocalDateTime& date) const {
    if (levels_.empty()) return 0;
    const long long n = (long long)levels_.size();
    // % keeps the sign of a negative day. With 400 levels, day -1 gives -1, then 399, the last
    // entry.
    const long long day = ((rules::dailyDayIndex(date) % n) + n) % n;
    return levels_[std::size_t(day)];
}

}  // namespace lollan
