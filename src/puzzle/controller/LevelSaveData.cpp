/*
 * Keeps the progress of one level and converts it to and from JSON. A record starts either from
 * the level's words, with closed hint flags and unknown cells, or from saved data through
 * LoadSave, which reads the parts one after another and notes repairs in a SaveDocReader. Save
 * writes the same parts back, with letters stored as number codes. Hint flags and grid cells both
 * count UTF-16 units, so an index into a word means the same in each.
 */
#include "puzzle/controller/LevelSaveData.h"

#include <algorithm>

#include "puzzle/controller/SaveDocReader.h"
#include "puzzle/controller/Utf16.h"
#include "puzzle/level/LevelData.h"
#include "state/StoredKeys.h"

namespace lollan {

LevelSaveData::LevelSaveData(const LevelData& levelData) {
    for (const WordData& w : levelData.Words()) {
        // One flag per UTF-16 unit, matching the letter indices that the boards and the hint code
        // use.
        hintIndicesUsed.emplace_back(w.Word, std::vector<bool>(static_cast<std::size_t>(utf16Length(w.Word)), false));
    }
    if (levelData.LevelType() != LevelData::Type::Grid) return;
    // The level's size is limited before anything is allocated, so negative sizes give an empty
    // grid and huge ones stop at kMaxBoardSize.
    const int rows = std::clamp(levelData.BoardRows(), 0, LevelData::kMaxBoardSize);
    const int cols = std::clamp(levelData.BoardCols(), 0, LevelData::kMaxBoardSize);
    // Each position starts as kNoCell; the words below then mark the cells they cover as unknown,
    // and a crossing is simply marked twice.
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

LevelSaveData::LevelSaveData(const nlohmann::json& savedData, SaveDocReader& reader, const std::string& path) {
    LoadSave(savedData, reader, path);
}

bool LevelSaveData::IsFound(const std::string& word) const {
    return std::find(foundWords.begin(), foundWords.end(), word) != foundWords.end();
}

// The pointer leads into hintIndicesUsed and stops being valid once an entry is added there or the
// list is cleared.
std::vector<bool>* LevelSaveData::HintFlags(const std::string& word) {
    for (auto& [w, flags] : hintIndicesUsed) {
        if (w == word) return &flags;
    }
    return nullptr;
}

const std::vector<bool>* LevelSaveData::HintFlags(const std::string& word) const {
    // Dropping const is harmless here because the other overload only searches and changes
    // nothing.
    return const_cast<LevelSaveData*>(this)->HintFlags(word);
}

nlohmann::ordered_json LevelSaveData::Save() const {
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    doc[stored::foundWords] = foundWords;
    nlohmann::ordered_json hints = nlohmann::ordered_json::array();
    // Pairs are written as an array rather than as object keys, which keeps the order of the words
    // explicit.
    for (const auto& [word, flags] : hintIndicesUsed) {
        nlohmann::ordered_json pair = nlohmann::ordered_json::object();
        pair[stored::hintWord] = word;
        nlohmann::ordered_json values = nlohmann::ordered_json::array();
        for (bool f : flags) values.push_back(f);
        pair[stored::hintFlags] = values;
        hints.push_back(pair);
    }
    doc[stored::hintIndices] = hints;
    nlohmann::ordered_json grid = nlohmann::ordered_json::array();
    for (const auto& row : characterGrid) {
        nlohmann::ordered_json r = nlohmann::ordered_json::array();
        // Letters go out as their codes: 'A' becomes 65, an unknown cell 32 and a position without
        // a cell 0.
        for (char16_t ch : row) r.push_back(static_cast<int>(ch));
        grid.push_back(r);
    }
    doc[stored::characterGrid] = grid;
    doc[stored::extraWords] = extraWords;
    return doc;
}

void LevelSaveData::LoadSave(const nlohmann::json& json) {
    SaveDocReader reader;
    // This reader is thrown away at the end, so repairs made on this route are not reported to the
    // caller.
    LoadSave(json, reader, stored::data);
}

void LevelSaveData::LoadSave(const nlohmann::json& json, SaveDocReader& reader, const std::string& path) {
    // Builds the place named in a repair note: the path, a dot, the key and the index, such as [2]
    // for the third entry.
    auto at = [&](const std::string& key, std::size_t i) { return path + "." + key + "[" + std::to_string(i) + "]"; };
    if (!json.is_object()) reader.note(path, json, "not an object; read as empty");
    reader.expectOnly(
        json, {stored::foundWords, stored::hintIndices, stored::characterGrid, stored::extraWords, stored::completed},
        path);
    foundWords.clear();
    const auto& found = reader.getArray(json, stored::foundWords, path);
    for (std::size_t i = 0; i < found.size(); ++i)
        foundWords.push_back(reader.asString(found[i], at(stored::foundWords, i)));
    // Each list is emptied before it is read, so loading into a used record replaces its progress
    // instead of adding to it.
    hintIndicesUsed.clear();
    const auto& hints = reader.getArray(json, stored::hintIndices, path);
    for (std::size_t i = 0; i < hints.size(); ++i) {
        const std::string pairPath = at(stored::hintIndices, i);
        reader.expectOnly(hints[i], {stored::hintWord, stored::hintFlags}, pairPath);
        std::vector<bool> flags;
        const auto& values = reader.getArray(hints[i], stored::hintFlags, pairPath);
        for (std::size_t k = 0; k < values.size(); ++k) {
            flags.push_back(reader.asBool(values[k], pairPath + ".value[" + std::to_string(k) + "]"));
        }
        const std::string word = reader.getString(hints[i], stored::hintWord, pairPath);
        // A repeated word would be a corrupt file; the later pair wins rather than
        // leaving two flag lists for one word.
        if (auto* existing = HintFlags(word)) {
            reader.note(pairPath + ".key", nlohmann::json(word),
                        "a second list for the same word; it replaces the first");
            *existing = std::move(flags);
        } else {
            hintIndicesUsed.emplace_back(word, std::move(flags));
        }
    }
    characterGrid.clear();
    const auto& grid = reader.getArray(json, stored::characterGrid, path);
    for (std::size_t i = 0; i < grid.size(); ++i) {
        const std::string rowPath = at(stored::characterGrid, i);
        // One note covers the whole excess: reading stops at the first row past the limit. Long
        // rows are cut in the same way below.
        if (i >= static_cast<std::size_t>(LevelData::kMaxBoardSize)) {
            reader.note(rowPath, grid[i], "beyond the largest grid; dropped");
            break;
        }
        static const nlohmann::json noRow = nlohmann::json::array();
        // A bad row still adds an empty one, so the rows after it keep their row numbers.
        if (!grid[i].is_array()) reader.note(rowPath, grid[i], "not a row; read as empty");
        const auto& row = grid[i].is_array() ? grid[i] : noRow;
        std::u16string r;
        for (std::size_t k = 0; k < row.size(); ++k) {
            const std::string cellPath = rowPath + "[" + std::to_string(k) + "]";
            if (k >= static_cast<std::size_t>(LevelData::kMaxBoardSize)) {
                reader.note(cellPath, row[k], "beyond the largest grid; dropped");
                break;
            }
            const int code = reader.asInt(row[k], cellPath);
            if (code < 0 || code > 0xFFFF) {
                // Not wrapped into some other letter: the cell is simply not known yet.
                reader.note(cellPath, row[k], "not a 16-bit letter code; read as an unknown cell");
                r.push_back(kUnknown);
            } else {
                // Codes 0 and 32 pass as they are and turn back into kNoCell and kUnknown.
                r.push_back(static_cast<char16_t>(code));
            }
        }
        characterGrid.push_back(std::move(r));
    }
    extraWords = reader.getInt(json, stored::extraWords, path);
}

// Tells whether a record holds progress worth keeping: a found word, an extra word or one open
// hint flag. Flags that are all false don't count, and characterGrid isn't looked at. The
// controller uses this to drop untouched records from older saves.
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
