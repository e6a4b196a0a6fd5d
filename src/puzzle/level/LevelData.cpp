/*
 * Turns the JSON text of one level into a sorted word list, wheel letters and grid size the first
 * time a parsed property is read. The property getters go through ensureParsed, which runs
 * ParseLevelFile once; that fills the mutable cache and lets boundsFault decide whether the level
 * is playable. The word look-ups walk the sorted list and return pointers into it, so they stay
 * valid only as long as the level and its list do. The cache is filled without a lock, so the
 * first read must not come from two threads at once.
 */
#include "puzzle/level/LevelData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/storage/JsonDepth.h"
#include "puzzle/level/LenientJson.h"
#include "puzzle/level/LetterFold.h"

namespace lollan {

LevelData::LevelData(std::string contents) : levelFileContents(std::move(contents)) {}

void LevelData::ensureParsed() const {
    if (!isLoaded) ParseLevelFile();
}

void LevelData::ParseLevelFile() const {
    // Marked first: a broken file is attempted once, not on every property read.
    isLoaded = true;
    nlohmann::json json = parseBoundedJson(levelFileContents);
    // Leaving here keeps playable false and the other properties at their defaults, so callers see
    // an empty level instead of an error.
    if (json.is_discarded() || !json.is_object()) {
        sharedLog().warning("Level file is not a JSON object; level left empty");
        return;
    }
    id = lenient::getString(json, "id");
    // The number is cast unchecked; an unknown type is kept until boundsFault refuses it. The type
    // must be read before the words, because WordData uses it to decide which keys to read.
    levelType = static_cast<Type>(lenient::getInt(json, "type"));
    letters = lenient::getString(json, "letters");

    words.clear();
    for (const auto& element : lenient::getArray(json, "words")) {
        words.emplace_back(element, levelType);
    }
    // The order matters beyond display: identical words become neighbours, which the repeat check
    // in boundsFault relies on, and the look-ups below return the first match in this order.
    std::stable_sort(words.begin(), words.end(),
                     [](const WordData& a, const WordData& b) { return wordOrderLess(a.Word, b.Word); });

    if (levelType == Type::Grid) {
        boardRows = lenient::getInt(json, "rowCount");
        boardCols = lenient::getInt(json, "colCount");
    }
    // Runs last because it needs the sorted words and the grid size. A refused level keeps the
    // data that was parsed; only playable tells the two apart.
    const std::string fault = boundsFault();
    playable = fault.empty();
    if (!playable) sharedLog().warning("Level file " + id + " is refused: " + fault);
}

std::string LevelData::boundsFault() const {
    if (levelType != Type::Grid && levelType != Type::List) return "unknown board type";
    // Counted in UTF-16 units like the word lengths below, so the two can be compared directly.
    const int wheel = utf16Length(letters);
    if (wheel < 1 || wheel > kMaxWheelLetters) {
        return "the wheel needs 1 to " + std::to_string(kMaxWheelLetters) + " letters";
    }
    if (words.empty() || words.size() > static_cast<std::size_t>(kMaxWords)) {
        return "a level needs 1 to " + std::to_string(kMaxWords) + " words";
    }
    const bool grid = levelType == Type::Grid;
    // List levels never read a grid size and keep 0 rows and columns, so the size is checked for
    // grids only.
    if (grid && (boardRows < 1 || boardRows > kMaxBoardSize || boardCols < 1 || boardCols > kMaxBoardSize)) {
        return "the grid must be 1 to " + std::to_string(kMaxBoardSize) + " cells each way";
    }
    // Quotes at most the first 32 bytes, so an oversized word cannot flood the log.
    auto named = [](const WordData& w) { return "word \"" + w.Word.substr(0, 32) + "\""; };
    for (std::size_t i = 0; i < words.size(); ++i) {
        const WordData& w = words[i];
        // Sorted, so a repeat is next to its first: its progress could not be saved apart.
        if (i > 0 && words[i - 1].Word == w.Word) return named(w) + " appears twice";
        const int length = utf16Length(w.Word);
        // An empty word is refused here too. Only the lengths are compared, not the letters: with
        // a wheel of 6, a word of 7 units fails.
        if (length < 1 || length > wheel) return named(w) + " is longer than the wheel";
        // Checking the start against 0 and the end against the size is enough, because a word of
        // at least one letter never ends before it starts. On 16 columns, a horizontal 5-letter
        // word starting at column 12 ends at 16 and is refused.
        if (grid && (w.BoardRowStartIndex < 0 || w.BoardColStartIndex < 0 || w.BoardRowEndIndex >= boardRows ||
                     w.BoardColEndIndex >= boardCols)) {
            return named(w) + " leaves the grid";
        }
    }
    return {};
}

bool LevelData::IsPlayable() const {
    ensureParsed();
    return playable;
}

const std::string& LevelData::Id() const {
    ensureParsed();
    return id;
}

LevelData::Type LevelData::LevelType() const {
    ensureParsed();
    return levelType;
}

const std::string& LevelData::Letters() const {
    ensureParsed();
    return letters;
}

const std::vector<WordData>& LevelData::Words() const {
    ensureParsed();
    return words;
}

int LevelData::BoardRows() const {
    ensureParsed();
    return boardRows;
}

int LevelData::BoardCols() const {
    ensureParsed();
    return boardCols;
}

const WordData* LevelData::GetLevelWordData(const std::string& word) const {
    // Both sides are folded by the same function, so the stored spelling keeps its case and is
    // still found.
    const std::string wanted = foldWord(word);
    for (const auto& w : Words()) {
        if (foldWord(w.Word) == wanted) return &w;
    }
    return nullptr;
}

const WordData* LevelData::GetLevelWordData(bool isVertical, int row, int col) const {
    // Where two words cross, the direction picks between them.
    for (const auto& w : Words()) {
        if (w.IsVerticalOnBoard == isVertical && w.Covers(row, col)) return &w;
    }
    return nullptr;
}

const WordData* LevelData::GetLevelWordData(int row, int col, int& letterIndex) const {
    for (const auto& w : Words()) {
        if (w.Covers(row, col)) {
            // Counts from the word's start along its own direction: a vertical word starting at
            // row 2 has letter 3 at row 5.
            letterIndex = w.IsVerticalOnBoard ? row - w.BoardRowStartIndex : col - w.BoardColStartIndex;
            return &w;
        }
    }
    letterIndex = 0;
    return nullptr;
}

}  // namespace lollan
