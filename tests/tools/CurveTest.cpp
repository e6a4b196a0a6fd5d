#include "Curve.h"

#include <cctype>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "BoardArea.h"
#include "Checker.h"
#include "state/InitGame.h"

namespace levelgen {
namespace {

// The story orders follow the default story list the game builds, in the order its map
// presents the chapters.
TEST(PlayOrders, StoryTargetsAreThoseOfTheDefaultStoryList) {
    lollan::InitGame init;
    const auto list = init.getDefaultStoryLvList();
    ASSERT_EQ(list.size(), 14u);
    // Chapters 1-3, STORY1, 4-9, STORY2, 10-11, BOSS.
    const int mapOrder[] = {0, 1, 2, 11, 3, 4, 5, 6, 7, 8, 12, 9, 10, 13};
    std::vector<int> fromGame;
    // The list keeps the two extra stories at indices 11 and 12, after the chapters, so its own
    // order is not the order of play. Walking it through mapOrder puts them in their places on the
    // map.
    for (int entry : mapOrder) {
        for (const auto& level : list[static_cast<size_t>(entry)].Group) fromGame.push_back(level.targetLvNum);
    }
    EXPECT_EQ(storyTargets(), fromGame);
}

TEST(PlayOrders, LandsShareTheFirstSixPuzzlesAndShiftTheRest) {
    // The expected numbers fit a shift of 14 per land after the first six puzzles: 20 + 2 * 14 =
    // 48 here, and 7 + 4 * 14 = 63 for land 4 below.
    EXPECT_EQ(storyPuzzle(20, 2), 48);
    EXPECT_EQ(storyPuzzle(5, 3), 5);
    const auto orders = playOrders();
    ASSERT_EQ(orders.size(), 6u);
    EXPECT_EQ(orders[0].puzzles.size(), 600u);
    const auto& land4 = orders[5].puzzles;
    EXPECT_EQ(std::vector<int>(land4.begin(), land4.begin() + 7), (std::vector<int>{1, 2, 3, 4, 5, 6, 63}));
    EXPECT_EQ(land4.back(), 61 + 56) << "the boss comes last";
    EXPECT_EQ(*std::max_element(land4.begin(), land4.end()), 68 + 56);
    EXPECT_EQ(highestPuzzle(), 600) << "free mode asks for the most";
    EXPECT_EQ(std::count(land4.begin(), land4.end(), 56 + 56), 0) << "no story level targets 56";
}

Level levelOf(const std::string& letters, std::vector<std::string> words) {
    Level l;
    l.type = 1;
    l.letters = letters;
    for (auto& w : words) l.words.push_back({w, false, false, 0, 0, {}});
    return l;
}

std::string toLower(std::string w) {
    for (char& c : w) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return w;
}

bool has(const std::vector<Problem>& problems, const std::string& rule, const std::string& text) {
    for (const auto& p : problems) {
        if (p.rule == rule && p.detail.find(text) != std::string::npos) return true;
    }
    return false;
}

// Levels 1..count with the given wheel and word count at every level, ids and letters unique.
std::vector<Level> flatLevels(int count, int wheel, int words) {
    std::vector<Level> levels;
    for (int n = 1; n <= count; ++n) {
        Level l;
        l.type = 1;
        l.id = "l" + std::to_string(n);
        // A unique letter set per level from two letters that vary.
        std::string letters(static_cast<size_t>(wheel), 'A');
        letters[0] = static_cast<char>('A' + n % 26);
        letters[1] = static_cast<char>('A' + n / 26);
        l.letters = letters;
        for (int w = 0; w < words; ++w)
            l.words.push_back({"W" + std::to_string(n) + "X" + std::to_string(w), false, false, 0, 0, {}});
        levels.push_back(std::move(l));
    }
    return levels;
}

TEST(CurveCheck, FindsSteepStepsInAnyOrderAndCrowdedAnswers) {
    auto levels = flatLevels(70, 5, 4);
    std::vector<std::string> files;
    for (const auto& l : levels) files.push_back(l.id + ".json");
    EXPECT_FALSE(has(checkAcross(levels, files), "curve", "")) << "a flat curve is smooth";

    // Level 63 comes right after level 6 in land 4 only.
    levels[62] = levelOf("ABCDEFG", {"AAA", "BBB", "CCC", "DDD", "EEE", "FFF", "GGG", "HHH"});
    const auto steep = checkAcross(levels, files);
    EXPECT_TRUE(has(steep, "curve", "land 4, level 6 to 63: the wheel grows by 2 letters"));
    EXPECT_TRUE(has(steep, "curve", "land 4, level 6 to 63: the board grows by 4 words"));
    EXPECT_TRUE(has(steep, "curve", "free, level 62 to 63"));

    levels = flatLevels(70, 5, 4);
    for (int n : {10, 15, 29}) levels[static_cast<size_t>(n - 1)].words[0].word = "TEA";
    EXPECT_TRUE(has(checkAcross(levels, files), "repetition", "free: TEA is on levels 10, 15, 29"));
    levels[28].words[0].word = "TEAS";  // the third use now falls outside every window
    levels[30].words[0].word = "TEA";   // 10, 15 and 31 span 22 levels
    EXPECT_FALSE(has(checkAcross(levels, files), "repetition", "TEA"));
}

// Familiarity: odd answers stay out of every order's first levels, and the share of
// unfamiliar answers moves by a bounded step between windows.
TEST(CurveCheck, FamiliarityRisesSlowlyAndOddAnswersComeLate) {
    auto levels = flatLevels(200, 5, 5);
    std::vector<std::string> files;
    for (const auto& l : levels) files.push_back(l.id + ".json");
    std::map<std::string, long> frequency;
    for (const auto& l : levels) {
        for (const auto& w : l.words) frequency[toLower(w.word)] = 5000;
    }
    std::set<std::string> odd;
    CheckOptions options;
    options.frequency = &frequency;
    options.odd = &odd;
    EXPECT_FALSE(has(checkAcross(levels, files, options), "familiarity", "")) << "all familiar";

    // One unfamiliar answer a level from 101 on: 20% at once, in free mode and land 4 alike.
    for (int n = 101; n <= 200; ++n) frequency[toLower(levels[static_cast<size_t>(n - 1)].words[0].word)] = 10;
    const auto jump = checkAcross(levels, files, options);
    EXPECT_TRUE(has(jump, "familiarity", "free: unfamiliar answers go from 0.0% to 20.0% at its level 101"));
    EXPECT_FALSE(has(jump, "odd-early", ""));

    // Spread over the windows in small steps, it is a curve.
    for (int n = 101; n <= 200; ++n) {
        const bool unfamiliar = (n - 101) % 20 < (n - 81) / 20;  // 1, 2, 3, 4, 5 per window
        frequency[toLower(levels[static_cast<size_t>(n - 1)].words[0].word)] = unfamiliar ? 10 : 5000;
    }
    EXPECT_FALSE(has(checkAcross(levels, files, options), "familiarity", ""));

    odd.insert(toLower(levels[99].words[1].word));  // level 100: before 151 in free mode
    EXPECT_TRUE(has(checkAcross(levels, files, options), "odd-early", "free: "));
    odd = {toLower(levels[179].words[1].word)};  // level 180: late enough everywhere it is played
    EXPECT_FALSE(has(checkAcross(levels, files, options), "odd-early", ""));
}

TEST(BoardArea, GridFitsAsManyReadableCellsAsTheBoardHolds) {
    struct Case {
        float w, h, spacing;
        int rows, cols;
    };
    // In the first case 8 rows with 7 gaps of 6 leave (384 - 42) / 8 = 42.75 per cell, while 9
    // rows would leave about 37. Eleven columns would still leave about 56, yet 10 is expected, so
    // the count is capped. The tiny board still gets one cell.
    const Case cases[] = {{680, 384, 6, 8, 10}, {664, 516, 8, 10, 10}, {300, 200, 0, 4, 7}, {20, 20, 0, 1, 1}};
    for (const auto& c : cases) {
        const auto limits = gridLimitsFor(c.w, c.h, c.spacing);
        EXPECT_EQ(limits.maxRows, c.rows) << c.w << "x" << c.h;
        EXPECT_EQ(limits.maxCols, c.cols) << c.w << "x" << c.h;
    }
    std::string error;
    const auto shipped = gridLimitsFromScene(std::filesystem::path(LOLLAN_ASSET_DIR) / "scenes" / "game.json", error);
    ASSERT_TRUE(shipped) << error;
    EXPECT_GE(shipped->maxRows, 7) << "a seven-letter word stands up on the board";
    EXPECT_FALSE(gridLimitsFromScene("/nonexistent.json", error));
}

}  // namespace
}  // namespace levelgen
