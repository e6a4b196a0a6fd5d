#pragma once
// One board word of a level file.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "puzzle/level/LevelBoardType.h"

namespace lollan {

class WordData {
public:
    WordData() = default;
    // Builds the word from one word object of a level file. Position and coin keys are
    // read for grid levels only; list levels leave them at their defaults.
    WordData(const nlohmann::json& levelWordJson, LevelBoardType levelType);

    std::string Word;
    bool AwardCoins = false;
    bool IsVerticalOnBoard = false;
    int BoardRowStartIndex = 0;
    int BoardColStartIndex = 0;
    int BoardRowEndIndex = 0;
    int BoardColEndIndex = 0;
    std::vector<int> CoinIndices;

    // True when (row, col) lies inside the word's span on the grid.
    bool Covers(int row, int col) const;
};

// Board words are ordered by length (UTF-16 code units, as the board and hints count them),
// then like the device collation: letters compared ignoring case first, and only a tie
// broken with lower case before upper case ("cat" < "Cat" < "cot").
bool wordOrderLess(const std::string& a, const std::string& b);

// Length of a UTF-8 string in UTF-16 code units.
int utf16Length(const std::string& utf8);

// ASCII lower-casing; other bytes are left as they are.
std::string asciiLower(std::string text);

}  // namespace lollan
