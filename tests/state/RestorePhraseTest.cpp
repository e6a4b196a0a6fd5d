// The restore phrase: the shipped list, 88 bits of the random source in 8 words, the
// forgiving reader and the server key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "platform/core/Random.h"
#include "state/RestorePhrase.h"

namespace lollan {
namespace {

// Loaded once and kept until the process ends, so the reference stays good across tests. EXPECT is
// used because ASSERT returns without a value and cannot stand in a function that returns one.
const PhraseWords& shipped() {
    static const std::optional<PhraseWords> words = PhraseWords::load(LOLLAN_ASSET_DIR);
    EXPECT_TRUE(words) << "assets/phrase/words.txt";
    return *words;
}

TEST(RestorePhraseTest, TheShippedListIs2048ShortWordsWithDistinctFirstFourLetters) {
    const auto& words = shipped().words();
    // 2048 is 2 to the 11th, so each word stands for exactly 11 bits.
    ASSERT_EQ(words.size(), 2048u);
    std::set<std::string> prefixes;
    for (const auto& w : words) {
        EXPECT_GE(w.size(), 3u) << w;
        EXPECT_LE(w.size(), 6u) << w;
        // insert() reports false for a prefix already seen. A three-letter word is its own prefix
        // here, as substr stops at the end of the word.
        EXPECT_TRUE(prefixes.insert(w.substr(0, 4)).second) << w;
    }
}

TEST(RestorePhraseTest, AListThatIsNotTheRightShapeIsRefused) {
    std::string good;
    for (const auto& w : shipped().words()) good += w + "\n";
    // The untouched text must be accepted first, so that each refusal below comes from its one
    // change.
    ASSERT_TRUE(PhraseWords::fromText(good));
    // In turn: the end cut off, a word too many at the front, a capital letter in the first word,
    // and nothing at all.
    for (const std::string& bad : {good.substr(0, good.size() - 4), std::string("zzz\n") + good,
                                   "Able\n" + good.substr(good.find('\n') + 1), std::string()}) {
        EXPECT_FALSE(PhraseWords::fromText(bad));
    }
}

TEST(RestorePhraseTest, APhraseCarriesEightyEightBitsOfTheRandomSource) {
    const auto& list = shipped();
    for (std::uint64_t seed : {1u, 7u, 20270102u}) {
        // Two generators with one seed give the same numbers, so the test can draw for itself what
        // makePhrase drew.
        Random random(seed), same(seed);
        const std::string phrase = list.makePhrase(random);
        // Drawn in two statements' order, low part first: the phrase holds all 64 bits of the
        // first number and the low 24 of the second, 88 in all.
        const std::uint64_t a = same.nextU64(), b = same.nextU64();
        // The 88 bits back from the words' places in the list, 11 a word, lowest first.
        std::uint64_t lo = 0, hi = 0;
        std::size_t at = 0;
        for (int i = 0; i < 8; ++i) {
            std::size_t end = phrase.find(' ', at);
            const std::string word = phrase.substr(at, end == std::string::npos ? std::string::npos : end - at);
            // After the last word end is npos and this wraps to 0, which does no harm because the
            // loop ends there.
            at = end + 1;
            const auto& words = list.words();
            // A word not in the list gives an index of 2048, which the next line catches before it
            // can spoil the sum.
            const auto index = static_cast<std::uint64_t>(std::find(words.begin(), words.end(), word) - words.begin());
            ASSERT_LT(index, 2048u) << word;
            const int bit = i * 11;
            if (bit < 64) {
                lo |= index << bit;
                // Only word 5 straddles the two numbers: it starts at bit 55, so its low 9 bits
                // fill the first and its top 2, index >> 9, open the second. Word 6 then goes in
                // at bit 2 and word 7 at bit 13, ending at 24.
                if (bit + 11 > 64) hi |= index >> (64 - bit);
            } else {
                hi |= index << (bit - 64);
            }
        }
        EXPECT_EQ(lo, a);
        EXPECT_EQ(hi, b & ((1u << 24) - 1));
    }
}

TEST(RestorePhraseTest, TypingIsForgivenButAWordOutsideTheListIsNamed) {
    const auto& list = shipped();
    // Also the form the reader hands back: lower case, single spaces, no punctuation, however it
    // was typed.
    const std::string one = "able aboard about above absurd abuse accept acid";
    struct Case {
        std::string typed;
        std::optional<std::string> phrase;
        std::string error;
    };
    const Case cases[] = {
        {one, one, ""},
        {"  ABLE Aboard\tabout\n\nabove, absurd.  abuse accept ACID ", one, ""},
        {"able aboard about abovv absurd abuse accept acid", std::nullopt, "word 4, \"abovv\""},
        {"able aboard about above absurd abuse accept", std::nullopt, "has 8 words; this has 7"},
        {one + " able", std::nullopt, "this has 9"},
        {"", std::nullopt, "this has 0"},
        {"able aboard about above absurd abuse accept \xC3\xA9t\x01", std::nullopt, "word 8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const PhraseReading read = readPhrase(c.typed, list);
        EXPECT_EQ(read.phrase, c.phrase);
        EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
        // The error quotes what was typed, so accented bytes and control characters must not pass
        // into it raw. The cast is needed because isprint is undefined for a negative char.
        for (char ch : read.error) EXPECT_TRUE(std::isprint(static_cast<unsigned char>(ch))) << read.error;
    }
}

TEST(RestorePhraseTest, TheKeyIsFixedForAPhraseSoOldBackupsStayFound) {
    // Pinned: a change here would leave every player's backups behind on the server.
    EXPECT_EQ(backupKey("able aboard about above absurd abuse accept acid"),
              "968fc3cd239b2a1792111ccc604082cf009af17f725d58abb74c67591ed39b31");
    // Changing one word, here the last, must lead to another key, or two players could meet in the
    // same backup.
    EXPECT_NE(backupKey("able aboard about above absurd abuse accept act"),
              backupKey("able aboard about above absurd abuse accept acid"));
}

}  // namespace
}  // namespace lollan
