/*
 * Checks the lookup from a word to its base form, part of speech and gloss. A small text exercises
 * the table's line shapes, a second test moves a table and reads from it afterwards, and a third
 * goes through the loader to look up the answers of the shipped levels. The last one needs the
 * meanings path set before Run, which fills the table.
 */
#include "puzzle/level/WordMeanings.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "puzzle/level/LevelCatalog.h"
#include "puzzle/level/LoadExtraWordsWorker.h"

namespace lollan {
namespace {

// Two line shapes, with tabs between fields: word, part of speech, gloss; or a form, "=" with its
// base word, part of speech.
const char* kText =
    "# a comment line\n"
    "axe\tnoun\tan edge tool with a heavy bladed head\r\n"
    "axe\tverb\tchop or split with an axe\n"
    "\n"
    "axed\t=axe\tverb\n"
    "axes\t=axe\tnoun\n"
    "ran\t=run\tverb\n"
    "the\tdet\tused before a noun\n"
    "broken line without tabs\n"
    "axe\tadj\ta stray later line of an earlier word\n";

TEST(WordMeanings, BaseFormsFormsAndMissingWords) {
    const WordMeanings m{std::string(kText)};
    struct Case {
        const char* word;
        const char* lemma;
        const char* pos;
        const char* gloss;
    };
    const Case cases[] = {
        {"axe", "axe", "noun", "an edge tool with a heavy bladed head"},  // the first line leads; "\r" dropped
        {"AXED", "axe", "verb", "chop or split with an axe"},             // a form takes its part of speech's line
        {"axes", "axe", "noun", "an edge tool with a heavy bladed head"},
        {"ran", "run", "verb", ""},  // a base form the file lacks
        {"the", "the", "det", "used before a noun"},
    };
    for (const auto& c : cases) {
        const auto found = m.find(c.word);
        ASSERT_TRUE(found) << c.word;
        EXPECT_EQ(found->lemma, c.lemma) << c.word;
        EXPECT_EQ(found->partOfSpeech, c.pos) << c.word;
        EXPECT_EQ(found->gloss, c.gloss) << c.word;
    }
    // A line without tabs is skipped and leaves no entry behind.
    EXPECT_FALSE(m.find("broken"));
    EXPECT_FALSE(m.find("cat"));
    // Only a form line has a link; a base word gives none, even though find reports it as its own
    // lemma.
    EXPECT_EQ(m.linkedLemma("axed"), "axe");
    EXPECT_FALSE(m.linkedLemma("axe"));
    // The words are axe, axed, axes, ran and the. Repeated axe lines add no word.
    EXPECT_EQ(m.size(), 5u);
}

TEST(WordMeanings, AMovedTableStillReadsItsText) {
    // A short string's characters usually lie inside the string object, so moving it changes their
    // address. A table that kept pointers into its old text would fail here.
    WordMeanings a{std::string("a\tdet\tone\n")};  // short enough to sit inside a string
    WordMeanings b = std::move(a);
    ASSERT_TRUE(b.find("a"));
    EXPECT_EQ(b.find("a")->gloss, "one");
}

// As the game loads them: every answer of every shipped level has a meaning.
TEST(WordMeanings, EveryShippedAnswerHasAMeaning) {
    LoadExtraWordsWorker loader;
    loader.meaningsFile = std::string(LOLLAN_ASSET_DIR) + "/words/meanings.txt";
    loader.Run();
    ASSERT_GT(loader.meanings.size(), 1000u);
    auto packs = loadPackInfosFromAssets(LOLLAN_ASSET_DIR);
    numberLevels(packs);
    int answers = 0;
    for (auto& pack : packs) {
        for (auto& category : pack.categoryInfos) {
            for (auto& level : category.LevelDatas) {
                for (const auto& w : level.Words()) {
                    const auto m = loader.meanings.find(w.Word);
                    ASSERT_TRUE(m) << w.Word << " in " << level.Id();
                    // An entry can be found with an empty gloss, as "ran" shows above, so presence
                    // alone is not enough.
                    EXPECT_FALSE(m->gloss.empty()) << w.Word << " in " << level.Id();
                    ++answers;
                }
            }
        }
    }
    EXPECT_GT(answers, 5000);
}

}  // namespace
}  // namespace lollan
