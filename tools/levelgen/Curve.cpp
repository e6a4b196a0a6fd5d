/*
 * Lists the puzzle numbers a player goes through and measures how the levels grow between
 * neighbours. playOrders combines the story targets with each land's shift, and highestPuzzle and
 * steps work on its result, while sequence fits one such order to the number of levels there are.
 * The orders are computed afresh on every call and nothing is kept.
 */
#include "Curve.h"

#include <algorithm>

namespace levelgen {

std::vector<int> storyTargets() {
    // The chapter k (1-11) of six levels starts after target s(k).
    auto offset = [](int k) { return k <= 3 ? 6 * (k - 1) : k <= 9 ? 6 * k - 5 : 6 * k - 4; };
    // offset(4) is 19, so chapter 4 gives targets 20 to 25. Targets 55 and 61 come twice, once
    // inside a chapter and once alone, which makes 69 entries.
    std::vector<int> targets;
    auto chapters = [&](int from, int to) {
        for (int k = from; k <= to; ++k) {
            for (int i = 1; i <= 6; ++i) targets.push_back(offset(k) + i);
        }
    };
    chapters(1, 3);
    targets.push_back(19);  // STORY1
    chapters(4, 9);
    targets.push_back(55);  // STORY2
    chapters(10, 11);
    targets.push_back(61);  // BOSS
    return targets;
}

// Target 20 in land 2 plays puzzle 48.
int storyPuzzle(int target, int land) { return target <= 6 ? target : target + 14 * land; }

std::vector<PlayOrder> playOrders() {
    std::vector<PlayOrder> orders;
    PlayOrder free{"free", {}};
    for (int n = 1; n <= kFreeLevels; ++n) free.puzzles.push_back(n);
    orders.push_back(std::move(free));
    const auto targets = storyTargets();
    for (int land = 0; land < kLands; ++land) {
        PlayOrder o{"land " + std::to_string(land), {}};
        for (int t : targets) o.puzzles.push_back(storyPuzzle(t, land));
        orders.push_back(std::move(o));
    }
    return orders;
}

int highestPuzzle() {
    int top = 0;
    for (const auto& o : playOrders()) top = std::max(top, *std::max_element(o.puzzles.begin(), o.puzzles.end()));
    return top;
}

std::vector<Step> steps(const std::vector<Level>& levels) {
    std::vector<Step> out;
    const int count = static_cast<int>(levels.size());
    for (const auto& order : playOrders()) {
        for (size_t i = 1; i < order.puzzles.size(); ++i) {
            const int a = order.puzzles[i - 1];
            const int b = order.puzzles[i];
            if (a > count || b > count) continue;
            const Level& x = levels[static_cast<size_t>(a - 1)];
            const Level& y = levels[static_cast<size_t>(b - 1)];
            // Growth is signed, later minus earlier: going from 6 words to 4 gives -2.
            out.push_back({order.name, a, b, static_cast<int>(y.letters.size()) - static_cast<int>(x.letters.size()),
                           static_cast<int>(y.words.size()) - static_cast<int>(x.words.size())});
        }
    }
    return out;
}

std::vector<int> sequence(const PlayOrder& order, int count) {
    std::vector<int> seq;
    for (int p : order.puzzles) {
        if (p <= count) seq.push_back(p);
    }
    // The order is recognised by its name, so playOrders must keep calling it "free".
    if (order.name == "free") {
        for (int p = kFreeLevels + 1; p <= count; ++p) seq.push_back(p);
    }
    return seq;
}

}  // namespace levelgen
