#include "puzzle/level/LevelData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "puzzle/level/LenientJson.h"

namespace lollan {

LevelData::LevelData(std::string contents) : levelFileContents(std::move(contents)) {}

void LevelData::ensureParsed() const {
    if (!isLoaded) ParseLevelFile();
}

void LevelData::ParseLevelFile() const {
    // Marked first: a broken file is attempted once, not on every property read.
    isLoaded = true;
    nlohmann::json json = nlohmann::json::parse(levelFileContents, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::warning("Level file is not a JSON object; level left empty");
        return;
    }
    id = lenient::getString(json, "id");
    levelType = static_cast<Type>(lenient::getInt(json, "type"));
    letters = lenient::getString(json, "letters");

    words.clear();
    for (const auto& element : lenient::getArray(json, "words")) {
        words.emplace_back(element, levelType);
    }
    std::stable_sort(words.begin(), words.end(),
                     [](const WordData& a, const WordData& b) { return wordOrderLess(a.Word, b.Word); });

    if (levelType == Type::Grid) {
        boardRows = lenient::getInt(json, "rowCount");
        boardCols = lenient::getInt(json, "colCount");
    }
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
    const std::string wanted = asciiLower(word);
    for (const auto& w : Words()) {
        if (asciiLower(w.Word) == wanted) return &w;
    }
    return nullptr;
}

const WordData* LevelData::GetLevelWordData(bool isVertical, int row, int col) const {
    for (const auto& w : Words()) {
        if (w.IsVerticalOnBoard == isVertical && w.Covers(row, col)) return &w;
    }
    return nullptr;
}

const WordData* LevelData::GetLevelWordData(int row, int col, int& letterIndex) const {
    for (const auto& w : Words()) {
        if (w.Covers(row, col)) {
            letterIndex = w.IsVerticalOnBoard ? row - w.BoardRowStartIndex : col - w.BoardColStartIndex;
            return &w;
        }
    }
    letterIndex = 0;
    return nullptr;
}

}  // namespace lollan
