// The level's effects under the comfort choices: the praise voice off leaves the labels
// and the other sounds, and reduced motion says a word's result in the word display
// instead of shaking or flying, with the board revealing at once.
#include <gtest/gtest.h>

#include "platform/core/widgets/CanvasGroup.h"
#include "platform/core/widgets/Text.h"
#include "play/PlayScene.h"
#include "play/effects/ComboPraise.h"
#include "puzzle/board/WordBoardCell.h"
#include "puzzle/board/WordBoardGrid.h"
#include "puzzle/board/WordBoardList.h"
#include "puzzle/level/LevelData.h"
#include "puzzle/wheel/SelectedLetters.h"

namespace lollan::testing {
namespace {

struct ComfortEffects : Level {
    void choose(void (*change)(AccessOptions&)) {
        AccessOptions o = session.access();
        change(o);
        session.setAccess(o);
    }
};

TEST_F(ComfortEffects, WithoutThePraiseVoiceTheLabelsStillShowAndTheWordStillRings) {
    choose([](AccessOptions& o) { o.praiseVoice = false; });
    enter(story()[0].Group[2], 5);
    soundsStarted();
    const auto& words = gc().CurrentActiveLevel->levelData->Words();
    gc().OnWordSelected(words[0].Word);
    gc().OnWordSelected(words[1].Word);
    EXPECT_EQ(soundsStarted(), (std::vector<std::string>{"linkSucess", "linkSucess"}));
    EXPECT_TRUE(gaming().gameMovie->great->activeSelf());
}

TEST_F(ComfortEffects, ReducedMotionSaysTheResultAndNothingMoves) {
    choose([](AccessOptions& o) { o.reduceMotion = true; });
    enter(story()[0].Group[2], 5);
    SelectedLetters& display = *gc().selectedLetters;
    Text& text = *display.selectedLettersText;
    CanvasGroup& group = *display.container->getComponent<CanvasGroup>();
    const auto& words = gc().CurrentActiveLevel->levelData->Words();

    struct Case {
        std::string word;
        const char* cue;
    };
    for (const Case& c : {Case{"ZZZ", "Not a word"}, Case{words[0].Word, ""}, Case{words[0].Word, "Already found"}}) {
        SCOPED_TRACE(c.word);
        display.SetSelectedLetters(c.word, Color::red());
        gc().OnWordSelected(c.word);
        if (*c.cue) {
            EXPECT_EQ(text.text(), c.cue);
        }
        if (!*c.cue) {
            // The word found shows on the board at once: no cell grows in.
            int checked = 0;
            for (WordBoard* board :
                 {static_cast<WordBoard*>(gc().wordBoardGrid), static_cast<WordBoard*>(gc().wordBoardList)}) {
                if (!board) continue;
                for (WordBoardCell* cell : board->GetWordGridCells(words[0])) {
                    if (!cell || !cell->letterText || !cell->node()->activeInHierarchy()) continue;
                    EXPECT_EQ(cell->letterText->node()->scale().x, 1.0f);
                    ++checked;
                }
            }
            EXPECT_EQ(checked, int(words[0].Word.size()));
        }
        for (int i = 0; i < 6; ++i) {
            step();
            EXPECT_EQ(display.container->anchoredPosition().x, 0.0f) << "no shake";
        }
        seconds(1.0);
        if (*c.cue) {
            EXPECT_EQ(group.alpha, 0.0f) << "the cue goes";
        }
    }
}

}  // namespace
}  // namespace lollan::testing
