/*
 * Tests the level checker from single boards up to the command line. Most board tests start from
 * goodBoard(), which breaks no rule, and change one thing about the board or the CheckOptions;
 * hasRule() then looks for the rule that must answer. Other tests compare levels with each other,
 * with the dictionary and with the pack configuration. Where a test also counts the problems, a
 * rule that reports too much fails it as well.
 */
#include "Checker.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "puzzle/level/WordMeanings.h"
#include "support/TempDir.h"

namespace levelgen {
namespace {

// A good 4x4 board on the wheel TOAC:   C O A T
//                                       A . . A
//                                       T . . C
//                                       . . . O
Level goodBoard() {
    Level l;
    l.id = "good";
    l.type = 0;
    l.letters = "TOAC";
    l.rowCount = 4;
    l.colCount = 4;
    // The first flag is awardCoins, the second is true for a word running down; row, column and
    // coin indices follow. COAT shares its C with CAT and its T with TACO, and index 1 puts a coin
    // on the A of TACO. The three words fill 9 of the 16 cells.
    l.words = {{"COAT", false, false, 0, 0, {}}, {"CAT", false, true, 0, 0, {}}, {"TACO", true, true, 0, 3, {1}}};
    return l;
}

// Asks only whether the rule is among the problems, so a board may break others too.
bool hasRule(const std::vector<Problem>& problems, const std::string& rule) {
    for (const auto& p : problems) {
        if (p.rule == rule) return true;
    }
    return false;
}

std::string describe(const std::vector<Problem>& problems) {
    std::string out;
    for (const auto& p : problems) out += p.rule + ": " + p.detail + "\n";
    return out;
}

TEST(Checker, AcceptsAGoodBoard) {
    const auto problems = checkLevel(goodBoard());
    EXPECT_TRUE(problems.empty()) << describe(problems);
}

struct BadBoard {
    const char* name;
    void (*spoil)(Level&);
    const char* rule;
};

// Each row spoils a good board and names the rule that must report it. ACT puts an A where COAT
// has its C; TACT needs two Ts; TACO moved to row 1 would end in row 4, past the last row, 3; with
// S on the wheel no word uses all five letters; coin index 4 lies past the last letter of TACO,
// index 3.
const BadBoard kBadBoards[] = {
    {"crossing conflict", [](Level& l) { l.words[1].word = "ACT"; }, "crossing"},
    {"side contact spells a fake word",
     [](Level& l) {
         // OAT down column 1 stands right beside CAT, so rows 1 and 2 now start with AA and TT,
         // which are no words of the level.
         l.words.push_back({"OAT", false, true, 0, 1, {}});
     },
     "run"},
    {"a word extends another in line",
     [](Level& l) {
         // CAT across row 3 starts in the cell below the other CAT, so column 0 reads CATC, and
         // with the O of TACO the row reads CATO.
         l.words[0] = {"CAT", false, false, 3, 0, {}};
         l.rowCount = 4;
     },
     "run"},
    {"disconnected word",
     [](Level& l) {
         // TACO across row 4 leaves row 3 empty, so nothing joins it to COAT and CAT above.
         l.words[2] = {"TACO", false, false, 4, 0, {}};
         l.rowCount = 5;
     },
     "connected"},
    {"word that crosses nothing",
     [](Level& l) {
         // OAT in row 3 touches CAT above it and TACO to its right but shares a cell with neither:
         // contact is not a crossing.
         l.words.push_back({"OAT", false, false, 3, 0, {}});
     },
     "crosses"},
    {"letter needed twice from a wheel that has it once", [](Level& l) { l.words[2].word = "TACT"; }, "spellable"},
    {"out-of-bounds indices", [](Level& l) { l.words[2].row = 1; }, "bounds"},
    {"negative index", [](Level& l) { l.words[1].col = -1; }, "bounds"},
    {"duplicate word",
     [](Level& l) {
         l.type = 1;
         l.words.push_back({"CAT", false, false, 0, 0, {}});
     },
     "duplicate-word"},
    {"grid larger than the bounding box", [](Level& l) { l.colCount = 5; }, "bounding-box"},
    {"grid too large",
     [](Level& l) {
         l.rowCount = 11;
         l.colCount = 4;
     },
     "grid-size"},
    {"sparse grid",
     [](Level& l) {
         l.letters = "TOACSNR";
         // Two words of seven letters that share their C fill 13 of 49 cells, about 27 percent.
         l.words = {{"CARTONS", false, false, 0, 0, {}}, {"CANTORS", false, true, 0, 0, {}}};
         l.rowCount = 7;
         l.colCount = 7;
     },
     "fill"},
    {"no word uses the whole wheel", [](Level& l) { l.letters = "TOACS"; }, "full-wheel"},
    {"too many words for the wheel",
     [](Level& l) {
         l.type = 1;
         // With these four the level has seven words on a wheel of four letters, though the wheel
         // can spell each of them.
         l.words.push_back({"OAT", false, false, 0, 0, {}});
         l.words.push_back({"ACT", false, false, 0, 0, {}});
         l.words.push_back({"COT", false, false, 0, 0, {}});
         l.words.push_back({"TAO", false, false, 0, 0, {}});
     },
     "word-count"},
    {"coin index outside the word", [](Level& l) { l.words[2].coinIndices = {4}; }, "coins"},
    {"coin index twice",
     [](Level& l) {
         l.words[2].coinIndices = {1, 1};
     },
     "coins"},
    {"coins shown on a word that awards none", [](Level& l) { l.words[2].awardCoins = false; }, "coins"},
    {"lower-case letters", [](Level& l) { l.letters = "toac"; }, "letters"},
};

class BadBoards : public ::testing::TestWithParam<BadBoard> {};

TEST_P(BadBoards, AreRejectedByTheirRule) {
    Level level = goodBoard();
    GetParam().spoil(level);
    const auto problems = checkLevel(level);
    EXPECT_TRUE(hasRule(problems, GetParam().rule)) << GetParam().name << "\n" << describe(problems);
}

// GoogleTest names can't hold the spaces of the readable names, so a test is named by its row
// number and the failure text gives the readable one.
INSTANTIATE_TEST_SUITE_P(Table, BadBoards, ::testing::ValuesIn(kBadBoards),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Checker, WordListsAndMeaningsApplyToBoardWords) {
    const std::set<std::string> dictionary = {"coat", "cat", "taco", "act"};
    const std::set<std::string> never = {"taco"};
    const std::set<std::string> notOnBoard = {"cat"};
    // COAT is a form of the base form ACT here, which the wheel spells but the dictionary
    // lacks once it is taken out; TACO has no meaning.
    const lollan::WordMeanings meanings(
        std::string("cat\tnoun\ta small animal\ncoat\t=act\tverb\n"
                    "act\tverb\tdo something\n"));
    // The options hold pointers, so the sets and meanings must outlive the checkLevel calls.
    CheckOptions options;
    options.dictionary = &dictionary;
    options.never = &never;
    options.notOnBoard = &notOnBoard;
    options.meanings = &meanings;
    auto problems = checkLevel(goodBoard(), options);
    EXPECT_TRUE(hasRule(problems, "never"));
    EXPECT_TRUE(hasRule(problems, "not-on-board"));
    EXPECT_TRUE(hasRule(problems, "meaning"));
    // TACO breaks two rules, never and meaning, and CAT one. COAT adds none as long as its base
    // form ACT is in the dictionary.
    EXPECT_EQ(problems.size(), 3u) << describe(problems);

    std::set<std::string> lacking = dictionary;
    lacking.erase("act");
    options.dictionary = &lacking;
    problems = checkLevel(goodBoard(), options);
    EXPECT_TRUE(hasRule(problems, "base-form")) << describe(problems);
}

struct MeaningCase {
    const char* line;  // the meanings file's line for TACO
    const char* rule;  // the rule it breaks, or "" for none
};

// The meaning a player is shown passes the rules, whatever wrote it.
TEST(Checker, ShownMeaningsAreWholeOwnAndClean) {
    const MeaningCase cases[] = {
        {"taco\tnoun\ta tortilla rolled around a filling", ""},
        {"taco\tnoun\ta filling rolled inside a taco shell", "meaning-repeats"},
        {"taco\tnoun\ta filling rolled in a tortilla; often eaten\xE2\x80\xA6", "meaning-cut"},
        {"taco\tnoun\t(ethnic slur) an offensive term for a person", "meaning-offensive"},
        {"taco\tnoun\ta disparaging term for a person", "meaning-offensive"},
        {"taco\tnoun\tdisparaging terms for small people", "meaning-offensive"},
    };
    for (const auto& c : cases) {
        const lollan::WordMeanings meanings(std::string("coat\tnoun\tan outer garment with sleeves\n"
                                                        "cat\tnoun\ta small furry animal\n") +
                                            c.line + "\n");
        CheckOptions options;
        options.meanings = &meanings;
        const auto problems = checkLevel(goodBoard(), options);
        // Each line is held against all three rules, so one that breaks its own rule must still
        // pass the other two.
        for (const char* rule : {"meaning-repeats", "meaning-cut", "meaning-offensive"}) {
            EXPECT_EQ(hasRule(problems, rule), std::string(rule) == c.rule) << c.line << "\n" << describe(problems);
        }
    }
}

// What no rule can judge is flagged, and a flagged answer of the first levels needs a verdict.
TEST(Checker, FlaggedMeaningsNeedARecordedVerdict) {
    const lollan::WordMeanings meanings(
        std::string("coat\tnoun\tan outer garment with sleeves\n"
                    "cat\tnoun\tan informal term for a youth or man\n"
                    "taco\tnoun\ta tortilla rolled around a filling\n"));
    ASSERT_TRUE(meanings.find("cat"));
    EXPECT_FALSE(meaningFlags("cat", *meanings.find("cat")).empty());
    EXPECT_TRUE(meaningFlags("taco", *meanings.find("taco")).empty());
    const struct {
        const char* gloss;
        bool flagged;
    } glosses[] = {{"be seated", true},
                   {"(baseball) base where the batter stands", true},
                   {"a strong sexual desire", true},
                   {"chiefly British word for a lorry", true},
                   {"a seat for one person, with a back", false}};
    for (const auto& g : glosses) {
        // Word and base are the same here, so only the gloss differs between rows; the form below
        // is flagged although its gloss is plain.
        lollan::WordMeaning m{"sit", "sit", "verb", g.gloss};
        EXPECT_EQ(!meaningFlags("sit", m).empty(), g.flagged) << g.gloss;
    }
    lollan::WordMeaning form{"bigger", "big", "adj", "above average in size"};
    EXPECT_FALSE(meaningFlags("bigger", form).empty()) << "a form shown with its base's adjective";

    std::vector<Level> levels{goodBoard()};
    CheckOptions options;
    options.meanings = &meanings;
    std::map<std::string, std::string> review;
    options.review = &review;
    // With no verdict yet, the flagged CAT is reported. The options point to `review`, so the
    // verdict added next counts without being set again.
    EXPECT_TRUE(hasRule(checkAcross(levels, {"good.json"}, options), "meaning-review"));
    review["cat"] = "ok: the slang word, in its everyday sense";
    EXPECT_FALSE(hasRule(checkAcross(levels, {"good.json"}, options), "meaning-review"));

    const lollan::testing::TempDir dir{"levelgen-review"};
    dir.write("review.txt", "# comment\nCat\tok: read\nbroken line\n");
    const auto read = readReview(dir.path() / "review.txt");
    // The key is lowered from Cat to cat, and the comment and the line without a tab are left out.
    EXPECT_EQ(read, (std::map<std::string, std::string>{{"cat", "ok: read"}}));
}

TEST(Checker, GridsMustFitTheBoardArea) {
    CheckOptions options;
    options.maxRows = 3;
    EXPECT_TRUE(hasRule(checkLevel(goodBoard(), options), "grid-size"));
    // The limit itself is allowed: four rows fit a maximum of four.
    options.maxRows = 4;
    EXPECT_FALSE(hasRule(checkLevel(goodBoard(), options), "grid-size"));
}

TEST(Checker, DictionaryAcceptsEveryRealWordAWheelSpellsAndNoNeverWord) {
    const std::set<std::string> dictionary = {"coat", "cat", "taco", "oat", "cots", "japes", "jape"};
    const std::set<std::string> real = {"coat", "cat", "taco", "oat", "act", "cot", "toad", "tact"};
    const std::set<std::string> never = {"cot", "oat", "jap"};  // "japes" is a form of "jape"
    const auto problems = checkDictionary({goodBoard()}, {"good.json"}, dictionary, never, &real);
    std::string text = describe(problems);
    EXPECT_NE(text.find("spells act, which is not accepted"), std::string::npos) << text;  // TOAC spells ACT
    EXPECT_EQ(text.find("toad"), std::string::npos) << "no D on the wheel";
    EXPECT_EQ(text.find("tact"), std::string::npos) << "one T on the wheel";
    EXPECT_EQ(text.find("spells cot"), std::string::npos) << "a never word need not be accepted";
    EXPECT_NE(text.find("oat is a never word"), std::string::npos) << text;
    EXPECT_NE(text.find("cots is a never word or a form of one"), std::string::npos) << text;
    // ACT, OAT and COTS make the three; japes must not be among them, although it begins with the
    // never word jap.
    EXPECT_EQ(problems.size(), 3u) << text;
}

TEST(Checker, LevelsMayNotShareLetterSetsWordSetsOrIds) {
    Level a = goodBoard();
    Level b = goodBoard();
    b.letters = "CATO";  // same letters, another order
    const auto problems = checkAcross({a, b}, {"a.json", "b.json"});
    // The words and the id were left alike too, so this pair breaks three rules at once, while a
    // single level has nothing to clash with.
    EXPECT_TRUE(hasRule(problems, "same-letters"));
    EXPECT_TRUE(hasRule(problems, "same-words"));
    EXPECT_TRUE(hasRule(problems, "duplicate-id"));
    EXPECT_TRUE(checkAcross({a}, {"a.json"}).empty());
}

TEST(Checker, PackConfigurationNamesEveryLevelFileOnce) {
    const lollan::testing::TempDir dir{"levelgen-packs"};
    for (const char* id : {"a", "b", "stray"}) dir.write("levels/" + std::string(id) + ".json", "{}");
    // Holds four faults: G is no hex digit, a is named twice, gone has no file, and stray has a
    // file but no category. Only b is in order. Level files containing just {} will do, as the
    // test is about their names.
    dir.write("packs.json", R"({"packs":[{"packName":"P","color":"#12345G","categories":[
        {"displayName":"C","levels":["a","b","a","gone"]}]}]})");
    const auto problems = checkPacks(dir / "packs.json", dir / "levels");
    std::string text = describe(problems);
    EXPECT_NE(text.find("colour"), std::string::npos) << text;
    EXPECT_NE(text.find("names a 2 times"), std::string::npos) << text;
    EXPECT_NE(text.find("names gone, which has no level file"), std::string::npos) << text;
    EXPECT_NE(text.find("stray.json is in no category"), std::string::npos) << text;
    EXPECT_EQ(problems.size(), 4u) << text;
}

TEST(Checker, CommandLineNamesEachBadFileAndRule) {
    // The error output is joined to the normal output, because a pipe opened for reading carries
    // only the latter.
    const std::string command =
        std::string(LEVELGEN_BIN) + " --check " LOLLAN_TEST_DIR "/tools/fixtures/bad-levels 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    // pclose waits for the program to end and returns its status. The pipe is read to its end
    // first, so the program isn't cut off while still writing.
    const int status = pclose(pipe);
    EXPECT_NE(status, 0);
    EXPECT_NE(output.find("side-contact.json: run"), std::string::npos) << output;
    EXPECT_NE(output.find("not-json.json: format"), std::string::npos) << output;
}

}  // namespace
}  // namespace levelgen
