/*
 * Builds one word of a level from its JSON object, including the grid span it covers, and defines
 * how words are measured and ordered. Lengths are UTF-16 units computed from UTF-8 bytes, and both
 * the span and the sort order depend on that count.
 */
#include "puzzle/level/WordData.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "puzzle/level/LenientJson.h"

namespace lollan {

WordData::WordData(const nlohmann::json& levelWordJson, LevelBoardType levelType) {
    Word = lenient::getString(levelWordJson, "word");
    AwardCoins = lenient::getBool(levelWordJson, "awardCoins");
    if (levelType != LevelBoardType::Grid) return;

    IsVerticalOnBoard = lenient::getBool(levelWordJson, "vertical");
    BoardRowStartIndex = lenient::getInt(levelWordJson, "rowIndex");
    BoardColStartIndex = lenient::getInt(levelWordJson, "colIndex");
    // In 64 bits and clamped: a start near the top of the range must not wrap.
    const std::int64_t last = utf16Length(Word) - 1;
    auto end = [](int start, std::int64_t span) {
        return static_cast<int>(
            std::clamp<std::int64_t>(start + span, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    };
    // Only the end along the word's direction moves: 5 letters from column 3 end at column 7, in
    // the same row. An empty word ends one cell before its start, so Covers matches nothing.
    BoardRowEndIndex = end(BoardRowStartIndex, IsVerticalOnBoard ? last : 0);
    BoardColEndIndex = end(BoardColStartIndex, IsVerticalOnBoard ? 0 : last);
    // Entries that are not numbers are dropped, so the list may be shorter than the array in the
    // file.
    for (const auto& index : lenient::getArray(levelWordJson, "coinIndices")) {
        if (index.is_number()) CoinIndices.push_back(lenient::toInt(index));
    }
}

bool WordData::Covers(int row, int col) const {
    return BoardRowStartIndex <= row && row <= BoardRowEndIndex && BoardColStartIndex <= col && col <= BoardColEndIndex;
}

int utf16Length(const std::string& utf8) {
    int units = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        // A two-byte "é" counts 1 and a four-byte emoji counts 2. Only lead bytes are looked at;
        // the sequences are not validated.
        units += c >= 0xF0 ? 2 : 1;        // four-byte sequences are surrogate pairs
    }
    return units;
}

std::string asciiLower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

namespace {

// Takes an unsigned char so that bytes of non-ASCII letters compare as values above ASCII rather
// than as negative numbers.
int foldCase(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; }

}  // namespace

bool wordOrderLess(const std::string& a, const std::string& b) {
    const int la = utf16Length(a);
    const int lb = utf16Length(b);
    // Length outranks the alphabet: "zoo" comes before "aunt".
    if (la != lb) return la < lb;
    // Primary strength: letters alone.
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int ca = foldCase(static_cast<unsigned char>(a[i]));
        int cb = foldCase(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb;
    }
    // With equal unit counts and equal folded bytes so far, sizes can differ only by surplus
    // continuation bytes, which add no units.
    if (a.size() != b.size()) return a.size() < b.size();
    // Tertiary strength: the first case difference decides, lower case first.
    for (size_t i = 0; i < n; ++i) {
        // The folded bytes matched, so a difference here is one letter in two cases; if a's is
        // lower, b's is upper.
        if (a[i] != b[i]) {
            bool aLower = a[i] >= 'a' && a[i] <= 'z';
            return aLower;
        }
    }
    // Identical words must give false, as a sort comparison requires.
    return false;
}

}  // namespace lollan
