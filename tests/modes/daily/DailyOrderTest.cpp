// The daily puzzle's order: the same for every player, each of levels 601 to 1000 once in
// a cycle of 400 days, the mid levels spread over it, pinned so a new build (or another
// standard library) cannot move a date's puzzle.
#include <gtest/gtest.h>

#include <set>

#include "modes/daily/DailyOrder.h"
#include "puzzle/level/LevelCatalog.h"
#include "rules/DailyPuzzleRules.h"

namespace lollan {
namespace {

LocalDateTime date(int y, int m, int d) { return LocalDateTime{y, m, d, 12, 0, 0}; }

const DailyOrder& shipped() {
    static const DailyOrder order = [] {
        auto packs = loadPackInfosFromAssets(LOLLAN_ASSET_DIR);
        numberLevels(packs);
        return DailyOrder::fromShapes(DailyOrder::shapesOf(packs));
    }();
    return order;
}

TEST(DailyOrder, ShippedLevelsMakeA400DayCycleOfDistinctLevels) {
    const DailyOrder& order = shipped();
    ASSERT_EQ(order.size(), rules::kDailyCycleDays);
    // Of the 400, these meet the mid filter (7 letters, 8 to 12 words, a full-wheel word);
    // the others have 13 or 14 words. A change of the shipped levels shows here.
    EXPECT_EQ(order.midCount(), 154);
    std::set<int> seen;
    for (int day = 0; day < rules::kDailyCycleDays; ++day) {
        const int level = order.levelFor(rules::kDailyFirstDay.addDays(day));
        EXPECT_GE(level, DailyOrder::kFirstLevel);
        EXPECT_LE(level, DailyOrder::kLastLevel);
        EXPECT_TRUE(seen.insert(level).second) << "day " << day << " repeats level " << level;
    }
    // After 400 days the order starts again, and dates before the first day wrap too.
    EXPECT_EQ(order.levelFor(date(2027, 1, 1)), order.levelFor(date(2027, 1, 1).addDays(400)));
    EXPECT_EQ(order.levelFor(date(2026, 12, 31)), order.levelFor(date(2026, 12, 31).addDays(400)));
    EXPECT_EQ(order.levelFor(date(2026, 12, 31)), order.levels().back());
}

TEST(DailyOrder, ADatesPuzzleIsPinned) {
    // The same date gives the same puzzle on every device and every build: these are the
    // order's first days, fixed by its seed.
    const DailyOrder& order = shipped();
    const struct {
        LocalDateTime when;
        int level;
    } pinned[] = {
        {date(2027, 1, 1), 724},
        {date(2027, 1, 2), 1000},
        {date(2027, 1, 5), 941},
        {date(2028, 2, 5), 724},
    };
    for (const auto& p : pinned) EXPECT_EQ(order.levelFor(p.when), p.level) << p.when.format();
    // The time of day does not matter.
    EXPECT_EQ(order.levelFor({2027, 1, 5, 0, 0, 0}), order.levelFor({2027, 1, 5, 23, 59, 59}));
}

TEST(DailyOrder, MidLevelsAreSpreadEvenly) {
    const DailyOrder& order = shipped();
    auto packs = loadPackInfosFromAssets(LOLLAN_ASSET_DIR);
    numberLevels(packs);
    std::set<int> mid;
    for (const auto& s : DailyOrder::shapesOf(packs))
        if (DailyOrder::isMid(s)) mid.insert(s.number);
    // 154 in 400: never more than three days in a row without one.
    int gap = 0, worst = 0;
    for (int level : order.levels()) {
        gap = mid.count(level) ? 0 : gap + 1;
        worst = std::max(worst, gap);
    }
    EXPECT_LE(worst, 2);
}

TEST(DailyOrder, TheFilterAndTheSeed) {
    const struct {
        DailyLevelShape shape;
        bool mid;
    } cases[] = {
        {{1, 7, 8, true}, true},   {{2, 7, 12, true}, true},  {{3, 7, 13, true}, false},  {{4, 7, 7, true}, false},
        {{5, 6, 10, true}, false}, {{6, 8, 10, true}, false}, {{7, 7, 10, false}, false},
    };
    std::vector<DailyLevelShape> shapes;
    for (const auto& c : cases) {
        EXPECT_EQ(DailyOrder::isMid(c.shape), c.mid) << c.shape.number;
        shapes.push_back(c.shape);
    }
    shapes.push_back(shapes.front());  // a level given twice is ordered once
    const DailyOrder a = DailyOrder::fromShapes(shapes, 1), b = DailyOrder::fromShapes(shapes, 1);
    EXPECT_EQ(a.levels(), b.levels());
    EXPECT_EQ(a.size(), 7);
    EXPECT_EQ(a.midCount(), 2);
    EXPECT_EQ(std::set<int>(a.levels().begin(), a.levels().end()).size(), 7u);
    bool differs = false;
    for (std::uint64_t seed = 2; seed < 10 && !differs; ++seed)
        differs = DailyOrder::fromShapes(shapes, seed).levels() != a.levels();
    EXPECT_TRUE(differs) << "the seed chooses the order";
    EXPECT_EQ(DailyOrder::fromShapes({}).levelFor(date(2027, 1, 1)), 0);
}

}  // namespace
}  // namespace lollan
