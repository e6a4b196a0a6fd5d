#pragma once
// What the puzzle and level benchmarks share: the level they play and the finger's lap
// round its wheel.
#include <algorithm>
#include <cmath>
#include <vector>

#include "puzzle/level/LevelData.h"
#include "puzzle/level/PackInfo.h"
#include "puzzle/wheel/LetterWheel.h"

namespace lollan::bench {

// The first shipped grid level with that many letters and words (0 for none).
inline int firstGridLevel(std::vector<PackInfo>& packs, std::size_t letters, std::size_t words) {
    for (auto& pack : packs) {
        for (auto& cat : pack.categoryInfos) {
            for (auto& l : cat.LevelDatas) {
                if (l.LevelType() == LevelData::Type::Grid && l.Letters().size() == letters &&
                    l.Words().size() == words) {
                    return l.GameLevelNumber;
                }
            }
        }
    }
    return 0;
}

constexpr int kLapFrames = 90;

// Where the finger is at frame `step` of a lap of kLapFrames round the letters' circle.
inline Vec2 lapPoint(const LetterWheel& wheel, int step) {
    const float radius = 0.2f * std::min(wheel.node()->width(), wheel.node()->height());
    const float a = float(step) / float(kLapFrames) * 6.2831853f;
    return wheel.localToScreen({-std::sin(a) * radius, std::cos(a) * radius});
}

}  // namespace lollan::bench
