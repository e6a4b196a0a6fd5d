/*
 * Derives from the level files what the game should show, so that the tests' expected words and
 * coins follow the assets when levels change. A level number is looked up in the flattened pack
 * list, the file of that id is read, and its words are laid out cell by cell to count coins. The
 * tests turn the result into script lines with command. Files are read again on each call, with no
 * cache and no state shared between calls.
 */
#pragma once
// The shipped levels as the end-to-end tests read them: each level's words and coin
// cells straight from its file, and one script line from a command and its argument.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameProcess.h"

namespace lollan::test {

inline const std::filesystem::path kAssets = LOLLAN_ASSET_DIR;

struct ShippedLevel {
    std::string id;
    // 0 is a grid, 1 a list of words without one. cellCount and plainCells are filled for type 0
    // alone.
    int type = 0;
    std::string letters;
    std::vector<std::string> words;
    int coinCells = 0;
    int cellCount = 0;                            // grid cells
    std::vector<std::pair<int, int>> plainCells;  // grid cells without a coin
};

// The order of packs, categories and levels in the file is the play order, which gives each level
// its number.
inline std::vector<std::string> levelIds() {
    const auto packs = nlohmann::json::parse(readFile(kAssets / "packs.json"));
    std::vector<std::string> ids;
    for (const auto& p : packs["packs"]) {
        for (const auto& c : p["categories"]) {
            for (const auto& l : c["levels"]) ids.push_back(l.get<std::string>());
        }
    }
    return ids;
}

// Numbers start at 1. A number outside the list, 0 included, makes at() throw.
inline ShippedLevel shippedLevel(int number) {
    const std::string id = levelIds().at(number - 1);
    const auto j = nlohmann::json::parse(readFile(kAssets / "levels" / (id + ".json")));
    ShippedLevel out;
    out.id = id;
    out.type = j.value("type", 0);
    out.letters = j.value("letters", "");
    // Sets, because crossing words share a cell: a coin listed by both words at their crossing
    // counts once.
    std::set<std::pair<int, int>> coins, cells;
    for (const auto& w : j["words"]) {
        const std::string word = w["word"];
        out.words.push_back(word);
        // In a list level each letter of an awarding word counts as a coin cell, so a word of five
        // letters adds 5. Such words skip the grid positions below.
        if (out.type == 1) {
            if (w.value("awardCoins", false)) out.coinCells += int(word.size());
            continue;
        }
        for (int i = 0; i < int(word.size()); ++i) {
            const bool down = w.value("vertical", false);
            // A word starting at row 2, column 3 has its second letter at (3, 3) when vertical and
            // at (2, 4) otherwise.
            const std::pair<int, int> cell{w["rowIndex"].get<int>() + (down ? i : 0),
                                           w["colIndex"].get<int>() + (down ? 0 : i)};
            cells.insert(cell);
            const auto& ci = w["coinIndices"];
            if (std::find(ci.begin(), ci.end(), i) != ci.end()) coins.insert(cell);
        }
    }
    if (out.type == 0) {
        out.coinCells = int(coins.size());
        out.cellCount = int(cells.size());
        // The set is ordered by row and then by column, so plainCells begins with the first
        // coinless cell of the topmost row that has one.
        for (const auto& c : cells) {
            if (!coins.count(c)) out.plainCells.push_back(c);
        }
    }
    return out;
}

// Builds an object with one key, such as {"wait":1.5}, and ends the line. dump() escapes quotes
// and backslashes, so paths and words can be passed as they are.
inline std::string command(const std::string& name, const nlohmann::json& arg) {
    return nlohmann::json{{name, arg}}.dump() + "\n";
}

}  // namespace lollan::test
