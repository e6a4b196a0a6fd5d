// The read-aloud mode's phrases for the board and the clock.
#include <gtest/gtest.h>

#include "puzzle/ReadAloud.h"

namespace lollan {
namespace {

// Checks that the spoken phrases use the right singular, plural and joining words, including when
// nothing is left.
TEST(ReadAloudPhrases, WordsLeftAndTheClock) {
    struct Words {
        std::vector<int> lengths;
        const char* phrase;
    };
    // Lengths come back in ascending order with repeats kept, whatever order they went in.
    for (const auto& c :
         {Words{{6, 3, 4, 4}, "4 words left: 3, 4, 4 and 6 letters"}, Words{{5}, "1 word left: 5 letters"},
          Words{{3, 3}, "2 words left: 3 and 3 letters"}, Words{{}, "No words left"}}) {
        EXPECT_EQ(wordsLeftPhrase(c.lengths), c.phrase);
    }
    struct Clock {
        int seconds;
        const char* phrase;
    };
    // A part that is zero goes unspoken, as in 2 minutes for 120, unless the whole time is zero.
    for (const auto& c : {Clock{90, "1 minute 30 seconds"}, Clock{45, "45 seconds"}, Clock{120, "2 minutes"},
                          Clock{61, "1 minute 1 second"}, Clock{0, "0 seconds"}}) {
        EXPECT_EQ(clockPhrase(c.seconds), c.phrase);
    }
}

}  // namespace
}  // namespace lollan
