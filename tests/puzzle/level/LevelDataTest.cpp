/*
 * Feeds level texts to LevelData and checks what comes out: the parsed words and their order,
 * lookups by word or cell, and which levels may be played. Parsing is lazy, so building a level or
 * setting its numbers costs nothing, and the first read of a parsed property does the work once.
 * Several checks depend on that order, reading a property before they look at IsLoaded or the log.
 * Most format rules and limits are rows in tables, so a new edge case is usually a new row.
 */
#include "puzzle/level/LevelData.h"

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace lollan {
namespace {

// Gives the words in the order the level holds them, which is the sorted order and not that of the
// file.
std::vector<std::string> wordTexts(const LevelData& level) {
    std::vector<std::string> out;
    for (const auto& w : level.Words()) out.push_back(w.Word);
    return out;
}

// One row of the format table. expect receives the level unparsed, so its first read of a property
// is what triggers parsing.
struct FormatCase {
    const char* name;
    const char* json;
    std::function<void(const LevelData&)> expect;
};

// The level-file format and its edge cases, one row each.
const std::vector<FormatCase> kFormatCases = {
    {"equal lengths sort alphabetically, shorter words first whatever the file order",
     R"({"id":"a","type":1,"letters":"TACS","words":[{"word":"CATS"},{"word":"TAC"},{"word":"ACT"},{"word":"CAT"}]})",
     [](const LevelData& l) {
         // The three-letter words come first in alphabetical order, and CATS follows because it is
         // longer, although the file lists it first.
         EXPECT_EQ(wordTexts(l), (std::vector<std::string>{"ACT", "CAT", "TAC", "CATS"}));
     }},
    {"case ties put lower case first, letters decide before case",
     R"({"type":1,"words":[{"word":"cot"},{"word":"Cat"},{"word":"cat"},{"word":"CAT"}]})",
     [](const LevelData& l) {
         // Case matters only between words with the same letters. cot is lower case but still
         // comes last, because o sorts after a.
         EXPECT_EQ(wordTexts(l), (std::vector<std::string>{"cat", "Cat", "CAT", "cot"}));
     }},
    {"length counts UTF-16 code units, not bytes: an emoji is two, an accented letter one",
     "{\"type\":1,\"words\":[{\"word\":\"abcde\"},{\"word\":\"caf\xC3\xA9\"},{\"word\":\"ab\xF0\x9F\x98\x80\"}]}",
     [](const LevelData& l) {
         // In code units the first two are 4 long, 2 + 2 for the emoji word, and abcde is 5. In
         // bytes the emoji word would be 6 long and would sort last.
         EXPECT_EQ(wordTexts(l), (std::vector<std::string>{"ab\xF0\x9F\x98\x80", "caf\xC3\xA9", "abcde"}));
     }},
    {"list level ignores grid keys",
     R"({"id":"L","type":1,"letters":"TAC","rowCount":4,"colCount":5,
         "words":[{"word":"CAT","awardCoins":true,"vertical":true,"rowIndex":2,"colIndex":3,"coinIndices":[0,1]}]})",
     [](const LevelData& l) {
         EXPECT_EQ(l.LevelType(), LevelData::Type::List);
         EXPECT_EQ(l.BoardRows(), 0);
         EXPECT_EQ(l.BoardCols(), 0);
         const WordData& w = l.Words().at(0);
         EXPECT_TRUE(w.AwardCoins);
         // The file says vertical, but a list level has no board, so direction, cell and coin
         // positions keep their defaults. awardCoins is no grid key and is still read.
         EXPECT_FALSE(w.IsVerticalOnBoard);
         EXPECT_EQ(w.BoardRowStartIndex, 0);
         EXPECT_EQ(w.BoardColStartIndex, 0);
         EXPECT_TRUE(w.CoinIndices.empty());
     }},
    {"vertical grid word spans rows in one column",
     R"({"type":0,"rowCount":5,"colCount":3,"words":[{"word":"CAT","vertical":true,"rowIndex":2,"colIndex":1,"coinIndices":[2,0]}]})",
     [](const LevelData& l) {
         const WordData& w = l.Words().at(0);
         EXPECT_EQ(l.BoardRows(), 5);
         EXPECT_EQ(l.BoardCols(), 3);
         EXPECT_EQ(w.BoardRowStartIndex, 2);
         // The end index is inclusive: start 2 plus 3 letters minus 1 is 4, the last of the five
         // rows.
         EXPECT_EQ(w.BoardRowEndIndex, 4);
         EXPECT_EQ(w.BoardColStartIndex, 1);
         EXPECT_EQ(w.BoardColEndIndex, 1);
         // Coin positions keep the order of the file and are not sorted.
         EXPECT_EQ(w.CoinIndices, (std::vector<int>{2, 0}));
     }},
    {"horizontal grid word spans columns in one row",
     R"({"type":0,"words":[{"word":"CAT","vertical":false,"rowIndex":2,"colIndex":1}]})",
     [](const LevelData& l) {
         const WordData& w = l.Words().at(0);
         EXPECT_EQ(w.BoardRowStartIndex, 2);
         EXPECT_EQ(w.BoardRowEndIndex, 2);
         EXPECT_EQ(w.BoardColStartIndex, 1);
         // Here the columns grow instead, 1 + 3 - 1 = 3, and the row stays the same at both ends.
         EXPECT_EQ(w.BoardColEndIndex, 3);
         EXPECT_TRUE(w.CoinIndices.empty());
     }},
    {"missing keys read as defaults", R"({"words":[{}]})",
     [](const LevelData& l) {
         EXPECT_EQ(l.Id(), "");
         EXPECT_EQ(l.LevelType(), LevelData::Type::Grid);
         EXPECT_EQ(l.Letters(), "");
         EXPECT_EQ(l.BoardRows(), 0);
         // An empty object still counts as a word, one with no text. Parsing accepts it; turning
         // such a level away is left to IsPlayable.
         ASSERT_EQ(l.Words().size(), 1u);
         EXPECT_EQ(l.Words()[0].Word, "");
         EXPECT_FALSE(l.Words()[0].AwardCoins);
     }},
    {"fractional numbers truncate towards zero; unknown keys are ignored",
     R"({"type":0.9,"rowCount":4.7,"colCount":-0.5,"extra":{"x":1},
         "words":[{"word":"AB","rowIndex":-1.8,"colIndex":2.2,"coinIndices":[1.9],"note":"x"}]})",
     [](const LevelData& l) {
         EXPECT_EQ(l.LevelType(), LevelData::Type::Grid);
         EXPECT_EQ(l.BoardRows(), 4);
         EXPECT_EQ(l.BoardCols(), 0);
         const WordData& w = l.Words().at(0);
         // Towards zero means -1.8 becomes -1, where rounding down would give -2. In the same way
         // -0.5 columns become 0.
         EXPECT_EQ(w.BoardRowStartIndex, -1);
         EXPECT_EQ(w.BoardColStartIndex, 2);
         EXPECT_EQ(w.CoinIndices, (std::vector<int>{1}));
     }},
    {"a file that is not JSON leaves an empty level, marked loaded", R"({"id":"x", "words": [)",
     [](const LevelData& l) {
         // The id stands before the point where the text breaks off, yet it is not kept: a failed
         // parse leaves nothing half filled. This read also triggers the parse that IsLoaded
         // reports next.
         EXPECT_EQ(l.Id(), "");
         EXPECT_TRUE(l.IsLoaded());
         EXPECT_TRUE(l.Words().empty());
     }},
};

class LevelFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(LevelFormat, Parses) {
    // Catches the log lines of the row with broken JSON. It has to exist before expect runs, since
    // that is when parsing happens.
    LogCapture log;
    LevelData level(GetParam().json);
    GetParam().expect(level);
}

// Tests are named by row index because gtest allows only letters, digits and underscores in these
// names, and the rows' own names contain spaces and commas.
INSTANTIATE_TEST_SUITE_P(Cases, LevelFormat, ::testing::ValuesIn(kFormatCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(LevelDataLazy, NumbersDoNotParseButParsedPropertiesDo) {
    LevelData level(R"({"id":"lvl7","type":0,"letters":"ABC","words":[]})");
    level.PackIndex = 2;
    level.GameLevelNumber = 40;
    // The numbers are plain fields kept outside the JSON, so writing and reading them leaves the
    // level unparsed. Id comes from the JSON and forces the parse.
    EXPECT_EQ(level.PackIndex, 2);
    EXPECT_EQ(level.GameLevelNumber, 40);
    EXPECT_FALSE(level.IsLoaded());
    EXPECT_EQ(level.Id(), "lvl7");
    EXPECT_TRUE(level.IsLoaded());
}

// A grid of three words:   C A T
//                          O . O
//                          W . E   (COW and TOE vertical)
class LevelLookup : public ::testing::Test {
protected:
    // The file lists TOE first, while the sorted order is CAT, COW, TOE. A lookup that followed
    // the file's order would be caught by that.
    LevelData level{R"({"type":0,"rowCount":3,"colCount":3,"words":[
        {"word":"TOE","vertical":true,"rowIndex":0,"colIndex":2},
        {"word":"CAT","vertical":false,"rowIndex":0,"colIndex":0},
        {"word":"COW","vertical":true,"rowIndex":0,"colIndex":0}]})"};
};

TEST_F(LevelLookup, ByWordIgnoresCase) {
    const WordData* w = level.GetLevelWordData("Cow");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Word, "COW");
    EXPECT_EQ(level.GetLevelWordData("dog"), nullptr);
}

TEST_F(LevelLookup, ByDirectionAndCell) {
    // The arguments are vertical, row and column. Cell (0,2) is both the T of CAT and the T of
    // TOE, so the direction decides which word is returned.
    const WordData* across = level.GetLevelWordData(false, 0, 2);
    ASSERT_NE(across, nullptr);
    EXPECT_EQ(across->Word, "CAT");
    const WordData* down = level.GetLevelWordData(true, 0, 2);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->Word, "TOE");
    // Cell (1,0) holds the O of COW, which runs down, so no word is found across.
    EXPECT_EQ(level.GetLevelWordData(false, 1, 0), nullptr);
}

TEST_F(LevelLookup, ByCellTakesFirstInSortedOrderAndGivesLetterIndex) {
    // Starts at a value that no lookup gives, so the 0 expected below must really have been
    // written.
    int index = -1;
    // (0,0) lies in CAT and COW; CAT sorts first.
    const WordData* w = level.GetLevelWordData(0, 0, index);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Word, "CAT");
    EXPECT_EQ(index, 0);
    w = level.GetLevelWordData(2, 2, index);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Word, "TOE");
    // TOE starts in row 0, so row 2 is its letter 2, counted from 0.
    EXPECT_EQ(index, 2);
    EXPECT_EQ(level.GetLevelWordData(1, 1, index), nullptr);
    // A miss sets the index back to 0, which is also a valid letter position. Callers must test
    // the pointer and not the index.
    EXPECT_EQ(index, 0);
}

}  // namespace
}  // namespace lollan

namespace lollan {
namespace {

TEST(LevelBounds, LevelsThatDoNotFitAreRefused) {
    const std::string words65 = [] {
        std::string list;
        // The comma goes before each word except the first, which keeps the list valid JSON.
        for (int i = 0; i < 65; ++i) list += std::string(i ? "," : "") + R"({"word":"AB"})";
        return list;
    }();
    // Pairs of rows mark the limits from both sides: 16 rows pass and 17 do not, 12 wheel letters
    // pass and 13 do not. In the largest grid CAT covers columns 13 to 15, the last one. Past the
    // right edge it would need columns 1 to 3 where the last is 2. The final check picks a row by
    // its index, so new rows belong at the end.
    struct Case {
        const char* what;
        std::string json;
        bool playable;
    } cases[] = {
        {"the largest grid, a word on its last cells",
         R"({"type":0,"letters":"CAT","rowCount":16,"colCount":16,"words":[{"word":"CAT","rowIndex":15,"colIndex":13}]})",
         true},
        {"twelve wheel letters and a word as long",
         R"({"type":1,"letters":"ABCDEFGHIJKL","words":[{"word":"ABCDEFGHIJKL"}]})", true},
        {"seventeen rows", R"({"type":0,"letters":"CAT","rowCount":17,"colCount":3,"words":[{"word":"CAT"}]})", false},
        {"2^64 columns",
         R"({"type":0,"letters":"CAT","rowCount":3,"colCount":18446744073709551616,"words":[{"word":"CAT"}]})", false},
        {"no grid size", R"({"type":0,"letters":"CAT","words":[{"word":"CAT"}]})", false},
        {"thirteen wheel letters", R"({"type":1,"letters":"ABCDEFGHIJKLM","words":[{"word":"AB"}]})", false},
        {"no wheel letters", R"({"type":1,"letters":"","words":[{"word":"AB"}]})", false},
        {"a word longer than the wheel", R"({"type":1,"letters":"AB","words":[{"word":"ABC"}]})", false},
        {"an empty word", R"({"type":1,"letters":"AB","words":[{"word":""}]})", false},
        {"no words", R"({"type":1,"letters":"AB","words":[]})", false},
        {"sixty-five words", R"({"type":1,"letters":"AB","words":[)" + words65 + "]}", false},
        {"a word past the right edge",
         R"({"type":0,"letters":"CAT","rowCount":3,"colCount":3,"words":[{"word":"CAT","rowIndex":0,"colIndex":1}]})",
         false},
        {"a word above the grid",
         R"({"type":0,"letters":"CAT","rowCount":3,"colCount":3,"words":[{"word":"CAT","rowIndex":-1,"colIndex":0}]})",
         false},
        {"a start at the top of the number range",
         R"({"type":0,"letters":"CAT","rowCount":3,"colCount":3,"words":[{"word":"CAT","vertical":true,"rowIndex":2147483647}]})",
         false},
        {"an unknown board type", R"({"type":2,"letters":"AB","words":[{"word":"AB"}]})", false},
        // Found by the level fuzzer: the two could not keep their hints apart in the save.
        {"a word twice", R"({"type":1,"letters":"SENE","words":[{"word":"SEEN"},{"word":"NE"},{"word":"SEEN"}]})",
         false},
        {"nested deeper than any level",
         R"({"type":1,"letters":"AB","words":[{"word":"AB"}],"x":)" + std::string(100000, '[') +
             std::string(100000, ']') + "}",
         false},
    };
    for (const auto& c : cases) {
        LogCapture log;
        LevelData level(c.json);
        // This call also triggers the parse, so it must come before the log is examined.
        EXPECT_EQ(level.IsPlayable(), c.playable) << c.what;
        // Works in both directions: a refused level must leave a log line, and a playable one must
        // not. There are two wordings because a text that cannot be parsed is reported differently
        // from a level that breaks a limit.
        EXPECT_EQ(log.containsSubstring("is refused") || log.containsSubstring("level left empty"), !c.playable)
            << c.what;
    }
    // The end of a word that starts at the top of the range does not wrap round.
    LevelData top(cases[13].json);
    // The plain sum 2147483647 + 3 - 1 does not fit an int. The end stays at the largest value
    // instead, and so still lies outside the grid when the bounds are checked.
    EXPECT_EQ(top.Words().at(0).BoardRowEndIndex, std::numeric_limits<int>::max());
}

TEST(LevelDataLazy, BrokenFileIsParsedOnce) {
    LogCapture log;
    LevelData level("not json");
    (void)level.Id();
    (void)level.Words();
    (void)level.Letters();
    // Three reads leave one log line, because a failed parse counts as done and is not tried again
    // on the next read.
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace lollan
