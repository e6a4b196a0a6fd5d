#pragma once
// One level file, parsed on first use.
#include <string>
#include <vector>

#include "puzzle/level/LevelBoardType.h"
#include "puzzle/level/WordData.h"

namespace lollan {

class LevelData {
public:
    using Type = LevelBoardType;

    // What a playable level may hold; anything larger is refused, not played.
    static constexpr int kMaxBoardSize = 16;  // grid rows and columns
    static constexpr int kMaxWheelLetters = 12;
    static constexpr int kMaxWords = 64;

    LevelData() = default;
    // Keeps the text; nothing is parsed until a parsed property is read.
    explicit LevelData(std::string contents);

    // Parsed properties: each parses the file first if that was not attempted yet.
    const std::string& Id() const;
    Type LevelType() const;
    const std::string& Letters() const;
    const std::vector<WordData>& Words() const;  // sorted, see wordOrderLess
    int BoardRows() const;                       // grid levels only, else 0
    int BoardCols() const;

    // The first word (sorted order) equal to `word` ignoring ASCII case; nullptr if none.
    const WordData* GetLevelWordData(const std::string& word) const;
    // The first word (sorted order) of the given direction whose span holds the cell.
    const WordData* GetLevelWordData(bool isVertical, int row, int col) const;
    // The first word (sorted order) of either direction whose span holds the cell;
    // letterIndex is the cell's letter position within it, 0 when nothing is found.
    const WordData* GetLevelWordData(int row, int col, int& letterIndex) const;

    // False for a file that does not parse or lies outside the bounds above
    // (the reason was logged when it was parsed).
    bool IsPlayable() const;

    bool IsLoaded() const { return isLoaded; }
    const std::string& LevelFileContents() const { return levelFileContents; }

    // Set by the numbering step (see LevelCatalog); reading them never parses.
    int PackIndex = 0;
    int CategoryIndex = 0;
    int LevelIndex = 0;
    int GameLevelNumber = 0;
    int PackLevelNumber = 0;
    int CategoryLevelNumber = 0;

private:
    void ensureParsed() const;
    void ParseLevelFile() const;
    // Why the parsed level cannot be played, or "" when it can.
    std::string boundsFault() const;

    std::string levelFileContents;
    // Lazy parse state: a level is immutable to its users, so the cache is mutable.
    mutable bool isLoaded = false;
    mutable bool playable = false;
    mutable std::string id;
    mutable Type levelType = Type::Grid;
    mutable std::string letters;
    mutable std::vector<WordData> words;
    mutable int boardRows = 0;
    mutable int boardCols = 0;
};

}  // namespace lollan
