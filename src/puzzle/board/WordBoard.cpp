/*
 * Drives what the two board layouts share, working on the cells that each layout returns for a
 * word. Showing a word or a hint first collects unpaid coins, then changes the cell states, which
 * starts the reveal tweens. Restoring saved progress takes the same path with animation and coins
 * turned off. Reveals and shakes both respect the reduced-motion setting.
 */
#include "puzzle/board/WordBoard.h"

#include "platform/core/anim/TweenRunner.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/Scene.h"
#include "platform/core/time/Sequencer.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/Text.h"
#include "puzzle/controller/LevelSaveData.h"
#include "puzzle/controller/PuzzleController.h"
#include "puzzle/level/ActiveLevel.h"
#include "puzzle/level/LevelData.h"
#include "puzzle/screen/CoinController.h"
#include "state/Session.h"

namespace lollan {

const ComponentFields<WordBoard>& WordBoard::fields() {
    static const ComponentFields<WordBoard> list([](auto& f) {
        f.value("animateInCells", &WordBoard::animateInCells);
        f.value("animationDuration", &WordBoard::animationDuration);
        f.value("delayBetweenCells", &WordBoard::delayBetweenCells);
        f.value("animationCurve", &WordBoard::animationCurve);
    });
    return list;
}

// Running tweens are cancelled before the values are reset, or they would write over the rest
// position and scale on their next step.
void WordBoard::resetCellAnimations(WordBoardCell& cell) {
    if (!scene()) return;
    TweenRunner* tweens = context().tweens;
    if (tweens) {
        tweens->cancelAll(*cell.node());
        if (cell.letterText) tweens->cancelAll(*cell.letterText->node());
        if (cell.letterBackground) tweens->cancelAll(*cell.letterBackground->node());
    }
    cell.node()->setAnchoredPosition({0, 0});
    if (cell.letterText) cell.letterText->node()->setScale(1.0f);
}

void WordBoard::SetWordBoardState(WordBoardCell& cell, WordBoardCell::State state, bool animate, float startDelay) {
    using State = WordBoardCell::State;
    // Found is final: a crossing word or a later hint neither lowers the cell to Hint nor plays
    // its reveal again.
    if (cell.CurrentState == State::Found) return;
    const State from = cell.CurrentState;
    // The state is set before any animation is considered, so the cell is right even when the
    // tweens are skipped. The old state is kept in `from` because it chooses the animation.
    cell.SetState(state);
    if (!animateInCells || !animate || !scene() || !context().tweens || reducedMotion()) return;
    TweenRunner& tw = *context().tweens;
    auto styled = [&](TweenHandle t) { t->setDelay(startDelay).setEase(animationCurve).setShowFirstFrameAtOnce(true); };
    Text* letter = cell.letterText;
    Image* bg = cell.letterBackground;
    auto fadeIn = [&](Graphic* g) {
        if (!g) return;
        const Color c = g->color();
        styled(tw.color(*g, c.withAlpha(0.0f), c.withAlpha(1.0f), animationDuration));
    };
    auto scaleIn = [&] {
        if (letter) styled(tw.scale(*letter->node(), 0.0f, 1.0f, animationDuration));
    };
    // From Blank the letter fades in and grows, together with the background if the word was
    // found. From Hint the letter is already visible, so only the background fades in while the
    // letter changes colour.
    if (from == State::Blank && state == State::Found) {
        fadeIn(letter);
        fadeIn(bg);
        scaleIn();
    } else if (from == State::Blank && state == State::Hint) {
        fadeIn(letter);
        scaleIn();
    } else if (from == State::Hint && state == State::Found) {
        fadeIn(bg);
        if (letter) {
            styled(tw.color(*letter, cell.normalTextColor.withAlpha(1.0f), cell.foundTextColor.withAlpha(1.0f),
                            animationDuration));
        }
    }
}

void WordBoard::ShowWord(const WordData& word, bool animate, bool awardCoins) {
    std::vector<Node*> coins;
    const auto cells = GetWordGridCells(word);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        WordBoardCell* cell = cells[i];
        if (!cell) continue;
        // Must be read before the state changes below: only a Blank cell pays, so a coin given for
        // a hint is not given again when the word is found.
        if (awardCoins && cell->HasCoin && cell->CurrentState == WordBoardCell::State::Blank && cell->coinObject) {
            coins.push_back(cell->coinObject);
        }
        // The delay grows with the cell's index, so at the default 0.01 s the fourth cell starts
        // 0.03 s after the first. Empty entries still take up their place.
        SetWordBoardState(*cell, WordBoardCell::State::Found, animate, float(i) * delayBetweenCells);
    }
    if (!coins.empty()) AwardCoins(coins);
}

void WordBoard::ShowLetterForHint(const WordData& word, int index, bool animate, bool awardCoins) {
    const auto cells = GetWordGridCells(word);
    // Also covers saved hint flags that reach past the word's cells: they are ignored.
    if (index < 0 || index >= int(cells.size()) || !cells[index]) return;
    WordBoardCell& cell = *cells[index];
    PuzzleController* gc = puzzleOf(*this);
    if (awardCoins && cell.HasCoin && cell.CurrentState == WordBoardCell::State::Blank && gc && gc->coinController &&
        cell.coinObject) {
        AwardCoins({cell.coinObject});
    }
    SetWordBoardState(cell, WordBoardCell::State::Hint, animate, 0.0f);
}

void WordBoard::AwardCoins(const std::vector<Node*>& coinsToAward) {
    PuzzleController* gc = puzzleOf(*this);
    if (!gc) return;
    // The balance is read on both sides of GiveCoins, so the counter animates between real totals.
    // One coin is given for each node in the list.
    const int from = gc->Coins();
    gc->GiveCoins(static_cast<int>(coinsToAward.size()), true);
    const int to = gc->Coins();
    if (gc->coinController) gc->coinController->AnimateCoins(from, to, coinsToAward);
}

// Word order does not matter where words cross: a found word raises a hinted cell to Found, and a
// hint leaves a found cell alone.
void WordBoard::ShowFoundWords(const ActiveLevel& level) {
    if (!level.levelData || !level.levelSaveData) return;
    const LevelSaveData& save = *level.levelSaveData;
    for (const WordData& w : level.levelData->Words()) {
        if (save.IsFound(w.Word)) {
            ShowWord(w, false, false);
            continue;
        }
        if (const auto* flags = save.HintFlags(w.Word)) {
            for (std::size_t i = 0; i < flags->size(); ++i) {
                if ((*flags)[i]) ShowLetterForHint(w, int(i), false, false);
            }
        }
    }
}

// The shake runs across the word: a vertical word moves left and right, a horizontal one up and
// down.
bool WordBoard::shakesSideways(const WordData& word) const { return word.IsVerticalOnBoard; }

bool WordBoard::reducedMotion() const {
    const Session* session = findSession(*this);
    return session && session->access().reduceMotion;
}

void WordBoard::ShakeWord(const WordData& word) {
    if (!scene() || !context().sequences || !context().tweens || reducedMotion()) return;
    // Kept as references that are checked at each step, since a cell's node may be gone before the
    // sequence ends.
    std::vector<NodeRef> cells;
    for (WordBoardCell* c : GetWordGridCells(word)) {
        if (c) cells.emplace_back(c->node());
    }
    const bool sideways = shakesSideways(word);
    TweenRunner* tweens = context().tweens;
    Sequence seq;
    float direction = 1.0f;
    for (int step = 0; step < kShakeSteps; ++step) {
        const bool last = step == kShakeSteps - 1;
        const float dir = direction;
        seq.call([cells, sideways, tweens, last, dir] {
            for (std::size_t j = 0; j < cells.size(); ++j) {
                Node* n = cells[j].get();
                if (!n) continue;
                // Neighbours move in opposite directions and swap at each step: cell 0 goes to 10,
                // -10, 10, -10 and cell 1 to the reverse. The fifth step brings all to 0, the rest
                // position, so the shake lasts 5 x 0.05 = 0.25 s. Targets are absolute, so cells
                // must rest at 0 on the axis used.
                const float target = last ? 0.0f : kShakeAmount * dir * (j % 2 == 0 ? 1.0f : -1.0f);
                if (sideways) tweens->moveX(*n, n->anchoredPosition().x, target, kShakeStepTime);
                else tweens->moveY(*n, n->anchoredPosition().y, target, kShakeStepTime);
            }
        });
        direction = -direction;
        // Waits as long as the move takes, so the next step starts where this one ended.
        seq.wait(kShakeStepTime);
    }
    context().sequences->run(std::move(seq));
}

}  // namespace lollan
