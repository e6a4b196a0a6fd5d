#pragma once
// A level as the generator builds it and the checker reads it back.
#include <optional>
#include <string>
#include <vector>

namespace levelgen {

struct BoardWord {
    std::string word;
    bool awardCoins = false;
    bool vertical = false;
    int row = 0;
    int col = 0;
    std::vector<int> coinIndices;
};

struct Level {
    std::string id;
    int type = 0;  // 0 grid, 1 list
    std::string letters;
    int rowCount = 0;
    int colCount = 0;
    std::vector<BoardWord> words;

    bool isGrid() const { return type == 0; }
};

// The level file text: stable key order, one word object per line, trailing newline.
std::string toLevelFile(const Level& level);

// Strict read of a level file: every key the format names for the level's type must be
// present with its JSON type. On failure returns nothing and sets `error`.
std::optional<Level> parseLevelFile(const std::string& text, std::string& error);

}  // namespace levelgen
