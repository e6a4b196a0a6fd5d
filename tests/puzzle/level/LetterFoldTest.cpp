#include "puzzle/level/LetterFold.h"

#include <gtest/gtest.h>

#include "puzzle/level/LevelData.h"
#include "puzzle/level/LoadExtraWordsWorker.h"
#include "puzzle/level/WordMeanings.h"

namespace lollan {
namespace {

struct FoldCase {
    const char* language;
    const char* spelled;
    const char* folded;
};

TEST(LetterFold, EachLanguageKeepsItsOwnLettersAndFoldsTheRest) {
    const FoldCase cases[] = {
        {"en", "CAFE", "cafe"},
        {"en", "Caf\u00C9", "cafe"},  // É: case and accent fold
        {"en", "Na\u00EFve", "naive"},
        {"de", "\u00C4PFEL", "\u00E4pfel"},  // Ä is a letter of German: lower-cased, kept
        {"de", "\u00D6L", "\u00F6l"},
        {"de", "GR\u00DCN", "gr\u00FCn"},
        {"de", "STRA\u00DFE", "strasse"},   // ß is ss
        {"de", "Stra\u1E9Ee", "strasse"},   // and so is its capital
        {"de", "Caf\u00E9", "cafe"},        // an accent German lacks still folds
        {"es", "A\u00D1O", "a\u00F1o"},     // Ñ is a letter of Spanish
        {"es", "CANCI\u00D3N", "cancion"},  // accents fold
        {"es", "\u00C1RBOL", "arbol"},
        {"es", "PING\u00DCINO", "pinguino"},
        {"en", "A\u00D1O", "ano"},                           // in English Ñ is an accented N
        {"xx", "\u00C4PFEL", "apfel"},                       // an unknown language folds like English
        {"en", "\u0141\u00D3D\u0179", "lodz"},               // Latin Extended-A
        {"en", "\u0416\u0410\u0420", "\u0436\u0430\u0440"},  // Cyrillic is lower-cased
    };
    for (const auto& c : cases) {
        EXPECT_EQ(foldWord(c.spelled, lettersFor(c.language)), c.folded) << c.language << " " << c.spelled;
    }
}

TEST(LetterFold, BrokenUtf8OnlyMatchesItself) {
    const std::string broken = "ab\xC3";
    EXPECT_EQ(foldWord(broken), broken);
    EXPECT_EQ(foldWord("A\xFF"
                       "B"),
              "a\xFF"
              "b");
    EXPECT_NE(foldWord("ab\xC3"), foldWord("ab"));
}

// The board, the extra-words dictionary and the meanings all meet a selection the same way.
TEST(LetterFold, BoardDictionaryAndMeaningsMatchAnAccentedSelection) {
    LevelData level{R"({"type":1,"words":[{"word":"CAFE"},{"word":"A\u00F1o"}]})"};
    ASSERT_NE(level.GetLevelWordData("caf\u00C9"), nullptr);
    EXPECT_EQ(level.GetLevelWordData("caf\u00C9")->Word, "CAFE");
    ASSERT_NE(level.GetLevelWordData("ANO"), nullptr) << "English folds the tilde";

    LoadExtraWordsWorker worker("Cr\u00C8me\r\nmaths\n");
    worker.Run();  // on this thread
    EXPECT_TRUE(worker.allWords.count(foldWord("CREME")));
    EXPECT_TRUE(worker.allWords.count(foldWord("cr\u00E8me")));

    const WordMeanings meanings{std::string("cafe\tnoun\ta small restaurant\n")};
    ASSERT_TRUE(meanings.find("CAF\u00C9"));
    EXPECT_EQ(meanings.find("CAF\u00C9")->gloss, "a small restaurant");
}

}  // namespace
}  // namespace lollan
