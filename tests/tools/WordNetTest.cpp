#include "WordNet.h"

#include <gtest/gtest.h>

namespace levelgen {
namespace {

const std::filesystem::path kWordNet = std::filesystem::path(LOLLAN_TEST_DIR) / "tools" / "fixtures" / "wordnet";

class WordNetFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(wordnet.load(kWordNet)); }
    WordNet wordnet;
};

struct FormCase {
    const char* word;
    BaseForm first;
};

// The first base form is the one the meaning shows.
TEST_F(WordNetFixture, FirstBaseFormIsTheMostLikelyReading) {
    const FormCase cases[] = {
        {"axed", {"axe", kVerb}},  // a regular ending
        {"cats", {"cat", kNoun}},
        {"bogged", {"bog", kVerb}},  // a doubled consonant
        {"dimmer", {"dim", kAdjective}},
        {"are", {"be", kVerb}},  // an irregular form far more used than the lemma itself
        {"saw", {"see", kVerb}},
        {"bed", {"bed", kNoun}},  // a lemma is no regular form of "be"
        {"axe", {"axe", kNoun}},  // its most used sense first
    };
    for (const auto& c : cases) {
        const auto forms = wordnet.baseForms(c.word);
        ASSERT_FALSE(forms.empty()) << c.word;
        EXPECT_EQ(forms[0], c.first) << c.word << " -> " << forms[0].lemma << " " << forms[0].pos;
    }
    EXPECT_TRUE(wordnet.baseForms("zzz").empty());
    const auto bed = wordnet.baseForms("bed");
    EXPECT_EQ(std::count(bed.begin(), bed.end(), BaseForm{"be", kVerb}), 1) << "still listed, after the lemma";
}

TEST_F(WordNetFixture, GlossDropsExamplesAndIsCutAtAClause) {
    EXPECT_EQ(wordnet.gloss("see", kVerb), "perceive by sight or have the power to perceive by sight");
    EXPECT_EQ(wordnet.gloss("axe", kNoun), "an edge tool with a heavy bladed head mounted across a handle");
    // "...roar: domestic cats; wildcats" names the word again: the part before it stays.
    EXPECT_EQ(wordnet.gloss("cat", kNoun), "feline mammal usually having thick soft fur and no ability to roar");
    EXPECT_EQ(wordnet.gloss("mate", kNoun, 30), "a friend; one of a pair");
    EXPECT_EQ(wordnet.gloss("mate", kNoun, 12), "a friend") << "the first clause alone";
    EXPECT_EQ(wordnet.gloss("tome", kNoun), "a large and heavy book") << "the first comma of a long clause";
    EXPECT_FALSE(wordnet.gloss("cat", kVerb));
    EXPECT_FALSE(wordnet.gloss("dog", kNoun));
}

struct SenseCase {
    const char* lemma;
    const char* pos;
    std::optional<std::string> gloss;
    const char* why;
};

// The sense a player is shown is the everyday one.
TEST_F(WordNetFixture, TheEverydaySenseIsShown) {
    const SenseCase cases[] = {
        {"lee", kNoun, "the side of something that is sheltered from the wind", "the film maker is a proper noun"},
        {"taco", kNoun, "a tortilla rolled cupped around a filling", "a sense marked as a slur is never shown"},
        {"keg", kNoun, "small cask or barrel", "the more used sense repeats the word"},
        {"mate", kVerb, "place an opponent's king under attack so it cannot escape", "a sexual sense only when alone"},
        {"gates", kNoun, std::nullopt, "only a name"},
    };
    for (const auto& c : cases) EXPECT_EQ(wordnet.gloss(c.lemma, c.pos), c.gloss) << c.lemma << ": " << c.why;
    // Usage counts only the senses a player may see: "mate" reads as a noun.
    const auto forms = wordnet.baseForms("mate");
    ASSERT_FALSE(forms.empty());
    EXPECT_EQ(forms[0], (BaseForm{"mate", kNoun}));
    EXPECT_TRUE(wordnet.baseForms("gates").empty()) << "a lemma that is only a name is none";
    EXPECT_FALSE(wordnet.onlyOffensive("taco"));
    EXPECT_TRUE(wordnet.onlyProper("gates"));
}

TEST(WordNet, RepeatsTheWordOrAFormOfIt) {
    EXPECT_TRUE(repeatsWord("the quantity contained in a keg", "keg"));
    EXPECT_TRUE(repeatsWord("Kegs of beer", "keg"));
    EXPECT_TRUE(repeatsWord("preserve in a canned form", "can")) << "a doubled consonant and an ending";
    EXPECT_FALSE(repeatsWord("a pegged tent", "egg")) << "inside another word";
    EXPECT_FALSE(repeatsWord("a public house", "pub")) << "a longer word it begins";
}

TEST(WordNet, AMissingDatabaseLoadsNothing) {
    WordNet wordnet;
    EXPECT_FALSE(wordnet.load("/nonexistent"));
    EXPECT_TRUE(wordnet.empty());
}

}  // namespace
}  // namespace levelgen
