// The content that ships: every level of the pack configuration, read the way the game
// reads it, must be playable.
#include <array>
#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "puzzle/level/LevelCatalog.h"
#include "puzzle/level/LoadExtraWordsWorker.h"

namespace lollan {
namespace {

// A path that cannot be opened gives an empty string, not a failure here. The size check on the
// dictionary below is what catches a missing word list. Binary mode hands over line ends as they
// are on disk.
std::string readAsset(const std::string& path) {
    std::ifstream in(std::string(LOLLAN_ASSET_DIR) + "/" + path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts capitals only, with A at index 0. "LEVEL" gives E 2, L 2 and V 1.
std::array<int, 26> letterCounts(const std::string& w) {
    std::array<int, 26> n{};
    for (char c : w) {
        if (c >= 'A' && c <= 'Z') ++n[static_cast<size_t>(c - 'A')];
    }
    return n;
}

TEST(ShippedLevels, EveryBoardWordIsSpellableFromItsWheelAndInTheDictionary) {
    // The capture has to exist before the packs load, since the last check wants a load that
    // logged nothing.
    LogCapture log;
    auto packs = loadPackInfosFromAssets(LOLLAN_ASSET_DIR);
    numberLevels(packs);
    const int total = totalLevelCount(packs);
    EXPECT_GE(total, 600);

    LoadExtraWordsWorker dictionary(readAsset("words/dictionary.txt"));
    dictionary.Run();
    // An assert, because a missing dictionary would otherwise report one failure for nearly every
    // word.
    ASSERT_GT(dictionary.allWords.size(), 10000u);

    // Ids must be unique over all packs, so this set lives outside the loops, while `seen` starts
    // afresh for each level.
    std::set<std::string> ids;
    int expectedNumber = 1;
    for (auto& pack : packs) {
        EXPECT_FALSE(pack.packName.empty());
        for (auto& category : pack.categoryInfos) {
            for (auto& level : category.LevelDatas) {
                SCOPED_TRACE("level " + std::to_string(level.GameLevelNumber) + " " + level.Id());
                // Numbers run on from 1 across categories and packs. The macro evaluates its
                // argument once, so the increment here is one per level.
                EXPECT_EQ(level.GameLevelNumber, expectedNumber++);
                EXPECT_TRUE(ids.insert(level.Id()).second) << "duplicate id";
                EXPECT_TRUE(level.IsPlayable());
                const auto wheel = letterCounts(level.Letters());
                ASSERT_GE(level.Letters().size(), 3u);
                ASSERT_FALSE(level.Words().empty());
                std::set<std::string> seen;
                for (const auto& w : level.Words()) {
                    EXPECT_TRUE(seen.insert(w.Word).second) << w.Word << " twice";
                    const auto need = letterCounts(w.Word);
                    // A letter may be used as often as the wheel holds it. With one E on the
                    // wheel, a word with two fails at index 4.
                    for (size_t c = 0; c < 26; ++c) {
                        EXPECT_LE(need[c], wheel[c]) << w.Word << " from " << level.Letters();
                    }
                    EXPECT_TRUE(dictionary.allWords.count(asciiLower(w.Word))) << w.Word << " not in dictionary";
                    if (level.LevelType() == LevelData::Type::Grid) {
                        EXPECT_GE(w.BoardRowStartIndex, 0);
                        EXPECT_GE(w.BoardColStartIndex, 0);
                        // The end index is the last occupied cell, not one past it: on a board of
                        // 5 rows it may be 4 at most.
                        EXPECT_LT(w.BoardRowEndIndex, level.BoardRows());
                        EXPECT_LT(w.BoardColEndIndex, level.BoardCols());
                        // The crossing lookup the controller uses finds this very word.
                        EXPECT_EQ(
                            level.GetLevelWordData(w.IsVerticalOnBoard, w.BoardRowStartIndex, w.BoardColStartIndex),
                            &w);
                    }
                }
            }
        }
    }
    // The counter stands one past the last level, so 600 levels leave it at 601.
    EXPECT_EQ(expectedNumber - 1, total);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.texts().front();
}

TEST(ShippedLevels, FollowTheCurve) {
    auto packs = loadPackInfosFromAssets(LOLLAN_ASSET_DIR);
    numberLevels(packs);
    size_t previousWheel = 3;
    int lists = 0;
    int coinLevels = 0;
    int levels = 0;
    for (auto& pack : packs) {
        for (auto& category : pack.categoryInfos) {
            for (auto& level : category.LevelDatas) {
                ++levels;
                const size_t wheel = level.Letters().size();
                // Equal sizes pass; only a drop from one level to the next fails, also across pack
                // borders.
                EXPECT_GE(wheel, previousWheel) << "level " << level.GameLevelNumber << " has a smaller wheel";
                previousWheel = wheel;
                if (level.GameLevelNumber == 1) {
                    EXPECT_EQ(wheel, 3u);
                }
                lists += level.LevelType() == LevelData::Type::List ? 1 : 0;
                bool coins = false;
                for (const auto& w : level.Words()) coins = coins || w.AwardCoins;
                coinLevels += coins ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(previousWheel, 7u);
    // About one list level in ten; coins on some levels, not all.
    EXPECT_GT(lists * 100, levels * 7);
    EXPECT_LT(lists * 100, levels * 13);
    EXPECT_GT(coinLevels * 100, levels * 20);
    EXPECT_LT(coinLevels, levels);
}

}  // namespace
}  // namespace lollan
