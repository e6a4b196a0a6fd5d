#include "puzzle/controller/LevelSaveData.h"

#include <algorithm>

#include "puzzle/controller/Utf16.h"
#include "puzzle/level/LenientJson.h"
#include "puzzle/level/LevelData.h"

namespace lollan {

LevelSaveData::LevelSaveData(const LevelData& levelData) {
    for (const WordData& w : levelData.Words()) {
        hintIndicesUsed.emplace_back(w.Word, std::vector<bool>(static_cast<std::size_t>(utf16Length(w.Word)), false));
    }
    if (levelData.LevelType() != LevelData::Type::Grid) return;
    const int rows = std::clamp(levelData.BoardRows(), 0, LevelData::kMaxBoardSize);
    const int cols = std::clamp(levelData.BoardCols(), 0, LevelData::kMaxBoardSize);
    characterGrid.assign(rows, std::u16string(cols, kNoCell));
    for (const WordData& w : levelData.Words()) {
        const int len = utf16Length(w.Word);
        for (int i = 0; i < len; ++i) {
            const int r = w.IsVerticalOnBoard ? w.BoardRowStartIndex + i : w.BoardRowStartIndex;
            const int c = w.IsVerticalOnBoard ? w.BoardColStartIndex : w.BoardColStartIndex + i;
            // Content outside the grid is a level error; it must not write past the rows.
            if (r >= 0 && r < rows && c >= 0 && c < cols) characterGrid[r][c] = kUnknown;
        }
    }
}

LevelSaveData::LevelSaveData(const nlohmann::json& savedData) { LoadSave(savedData); }

bool LevelSaveData::IsFound(const std::string& word) const {
    return std::find(foundWords.begin(), foundWords.end(), word) != foundWords.end();
}

std::vector<bool>* LevelSaveData::HintFlags(const std::string& word) {
    for (auto& [w, flags] : hintIndicesUsed) {
        if (w == word) return &flags;
    }
    return nullptr;
}

const std::vector<bool>* LevelSaveData::HintFlags(const std::string& word) const {
    return const_cast<LevelSaveData*>(this)->HintFlags(word);
}

nlohmann::ordered_json LevelSaveData::Save() const {
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    doc["found_words"] = foundWords;
    nlohmann::ordered_json hints = nlohmann::ordered_json::array();
    for (const auto& [word, flags] : hintIndicesUsed) {
        nlohmann::ordered_json pair = nlohmann::ordered_json::object();
        pair["key"] = word;
        nlohmann::ordered_json values = nlohmann::ordered_json::array();
        for (bool f : flags) values.push_back(f);
        pair["value"] = values;
        hints.push_back(pair);
    }
    doc["hint_indices"] = hints;
    nlohmann::ordered_json grid = nlohmann::ordered_json::array();
    for (const auto& row : characterGrid) {
        nlohmann::ordered_json r = nlohmann::ordered_json::array();
        for (char16_t ch : row) r.push_back(static_cast<int>(ch));
        grid.push_back(r);
    }
    doc["character_grid"] = grid;
    doc["extra_words"] = extraWords;
    return doc;
}

void LevelSaveData::LoadSave(const nlohmann::json& json) {
    foundWords.clear();
    for (const auto& w : lenient::getArray(json, "found_words")) {
        foundWords.push_back(w.is_string() ? w.get<std::string>() : std::string());
    }
    hintIndicesUsed.clear();
    for (const auto& pair : lenient::getArray(json, "hint_indices")) {
        std::vector<bool> flags;
        for (const auto& v : lenient::getArray(pair, "value")) flags.push_back(v.is_boolean() && v.get<bool>());
        const std::string word = lenient::getString(pair, "key");
        // A repeated word would be a corrupt file; the later pair wins rather than
        // leaving two flag lists for one word.
        if (auto* existing = HintFlags(word)) *existing = std::move(flags);
        else hintIndicesUsed.emplace_back(word, std::move(flags));
    }
    characterGrid.clear();
    for (const auto& row : lenient::getArray(json, "character_grid")) {
        std::u16string r;
        if (row.is_array()) {
            for (const auto& ch : row) r.push_back(static_cast<char16_t>(lenient::toInt(ch) & 0xFFFF));
        }
        characterGrid.push_back(std::move(r));
    }
    extraWords = lenient::getInt(json, "extra_words");
}

bool LevelSaveData::HasChanged() const {
    if (!foundWords.empty() || extraWords >= 1) return true;
    for (const auto& [word, flags] : hintIndicesUsed) {
        for (bool f : flags) {
            if (f) return true;
        }
    }
    return false;
}

}  // namespace lollan
