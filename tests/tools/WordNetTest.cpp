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
        {"axed", {"axe", kVerb}},     // a regular ending
        {"cats", {"cat", kNoun}},
        {"bogged", {"bog", kVerb}},   // a doubled consonant
        {"dimmer", {"dim", kAdjective}},
        {"are", {"be", kVerb}},       // an irregular form far more used than the lemma itself
        {"saw", {"see", kVerb}},
        {"bed", {"bed", kNoun}},      // a lemma is no regular form of "be"
        {"axe", {"axe", kNoun}},      // its most used sense first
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

TEST_F(WordNetFixture, GlossDropsExamplesAndIsCutAtAWord) {
    EXPECT_EQ(wordnet.gloss("see", kVerb), "perceive by sight or have the power to perceive by sight");
    EXPECT_EQ(wordnet.gloss("axe", kNoun), "an edge tool with a heavy bladed head mounted across a handle");
    EXPECT_EQ(wordnet.gloss("cat", kNoun, 40), "feline mammal usually having thick soft\xE2\x80\xA6");
    EXPECT_FALSE(wordnet.gloss("cat", kVerb));
    EXPECT_FALSE(wordnet.gloss("dog", kNoun));
}

TEST(WordNet, AMissingDatabaseLoadsNothing) {
    WordNet wordnet;
    EXPECT_FALSE(wordnet.load("/nonexistent"));
    EXPECT_TRUE(wordnet.empty());
}

}  // namespace
}  // namespace levelgen
