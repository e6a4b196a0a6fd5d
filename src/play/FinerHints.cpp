/*
 * Sells two small hints on a running level: one revealed letter, or the meaning of a missing word.
 * The chooser's buttons lead to oneLetter() and meaningClue(), which first make sure there is
 * something to give, then charge through pay(), then show the hint. This order keeps the player
 * from paying for nothing. `lastClue_` carries the last word told from one clue to the next, and
 * hiding the screen forgets it.
 */
#include "play/FinerHints.h"

#include "platform/core/Log.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/NodeNames.h"
#include "platform/core/scene/SceneContext.h"
#include "platform/core/widgets/Text.h"
#include "play/LevelScreen.h"
#include "puzzle/controller/LevelSaveData.h"
#include "puzzle/controller/PuzzleController.h"
#include "puzzle/controller/Utf16.h"
#include "puzzle/level/LevelData.h"
#include "rules/DailyPuzzleRules.h"
#include "rules/Grants.h"
#include "state/Develop.h"
#include "ui/toast/Toast.h"

namespace lollan {

const ComponentFields<FinerHints>& FinerHints::fields() {
    static const ComponentFields<FinerHints> list([](auto& f) {
        f.node("openBtn", &FinerHints::openBtn);
        f.node("chooser", &FinerHints::chooser);
        f.node("letterBtn", &FinerHints::letterBtn);
        f.node("meaningBtn", &FinerHints::meaningBtn);
        f.node("closeBtn", &FinerHints::closeBtn);
        f.component("letterPrice", &FinerHints::letterPrice);
        f.component("meaningPrice", &FinerHints::meaningPrice);
        f.component("clueTxt", &FinerHints::clueTxt);
        f.component("levelScreen", &FinerHints::levelScreen);
        f.component("gameController", &FinerHints::gameController);
        f.component("tips", &FinerHints::tips);
    });
    return list;
}

void FinerHints::start() {
    // A press while no level runs passes false, so it closes the chooser instead of opening it.
    if (openBtn) Develop::AddEventTrigger(*openBtn, [this] { setChooser(running()); });
    if (closeBtn) Develop::AddEventTrigger(*closeBtn, [this] { setChooser(false); });
    if (letterBtn) {
        Develop::AddEventTrigger(*letterBtn, [this] {
            oneLetter();
            // The chooser closes whether the hint was given or refused.
            setChooser(false);
        });
    }
    if (meaningBtn) {
        Develop::AddEventTrigger(*meaningBtn, [this] {
            meaningClue();
            setChooser(false);
        });
    }
}

void FinerHints::onHide() {
    // The clue belongs to the level shown.
    setChooser(false);
    if (clueTxt) clueTxt->node()->setActive(false);
    lastClue_.clear();
}

// Callers dereference gameController and its active level once this has returned true.
bool FinerHints::running() const {
    return levelScreen && levelScreen->levelState() == LevelScreen::LevelState::Running && gameController &&
           gameController->CurrentActiveLevel;
}

void FinerHints::setChooser(bool shown) {
    if (!chooser) return;
    if (shown) {
        // Prices are written at each opening, because a hint prop won or spent since the last one
        // changes what the player pays.
        if (letterPrice) letterPrice->setText(priceText(rules::kLetterHintDiamonds));
        if (meaningPrice) meaningPrice->setText(priceText(rules::kMeaningClueDiamonds));
    }
    chooser->setActive(shown);
}

std::string FinerHints::priceText(int diamonds) {
    if (sessionOf(*this).baseInfo->sign_Prop > 0) return "1 hint prop";
    return std::to_string(diamonds) + " diamonds";
}

// A hint prop goes first, whatever the price. With 0 props and a price of 30, a player with 30
// diamonds ends at 0, and one with 29 pays nothing and is sent to the store.
bool FinerHints::pay(int diamonds) {
    Session& s = sessionOf(*this);
    BaseInfo& info = s.baseInfo.get();
    if (info.sign_Prop > 0) --info.sign_Prop;
    else if (info.diamond >= diamonds) info.diamond -= diamonds;
    else {
        if (tips) tips->showTips("Diamond shortage", false);
        // The pause flag is set before the store covers the level, so the countdown does not run
        // on behind it.
        info.isPausing = true;
        if (levelScreen) levelScreen->showPanel(nodes::store);
        return false;
    }
    // Saved before the event goes out, so listeners meet a record that already has the payment in
    // it.
    s.saveRecord(info);
    s.events.invoke(GameEvent{GameEvent::Kind::HintUsed});
    return true;
}

bool FinerHints::oneLetter() {
    if (!running()) return false;
    // Paid only for a letter that shows: one still to reveal.
    const ActiveLevel& level = *gameController->CurrentActiveLevel;
    bool any = false;
    // An index of 0 or more marks a word that still has a letter to reveal; one such word is
    // enough.
    for (const WordData& w : level.levelData->Words()) any = any || gameController->GetHintIndex(level, w) >= 0;
    if (!any) {
        logOf(*this).info("letter hint: nothing is left to reveal; nothing is paid");
        return false;
    }
    if (!pay(rules::kLetterHintDiamonds)) return false;
    return gameController->ShowLetterHint();
}

// Walks the missing words that have a meaning and takes the one after the last told. With A, B and
// C missing and B told last, it gives C; after C it goes round to A. If the last told word has
// been found since, it is skipped before the comparison, so the walk starts again at the first.
// Null means no meanings are loaded or no word is left.
const WordData* FinerHints::clueWord() const {
    if (!gameController || !gameController->CurrentActiveLevel || !gameController->meanings) return nullptr;
    const ActiveLevel& level = *gameController->CurrentActiveLevel;
    const WordData* first = nullptr;
    bool pastLast = lastClue_.empty();
    for (const WordData& w : level.levelData->Words()) {
        if (level.levelSaveData->IsFound(w.Word)) continue;
        const auto m = gameController->meanings->find(w.Word);
        if (!m || m->gloss.empty()) continue;
        // Kept as the answer for when nothing follows the last told word.
        if (!first) first = &w;
        if (pastLast && w.Word != lastClue_) return &w;
        if (w.Word == lastClue_) pastLast = true;
    }
    return first;  // round again
}

bool FinerHints::meaningClue() {
    if (!running()) return false;
    const WordData* word = clueWord();
    if (!word) {
        if (tips)
            tips->showTips(gameController->meanings ? "No meaning left to tell" : "The meanings are still loading",
                           false);
        return false;
    }
    if (!pay(rules::kMeaningClueDiamonds)) return false;
    // Set after the payment, so a refused one leaves the same word next in turn.
    lastClue_ = word->Word;
    const auto m = gameController->meanings->find(word->Word);
    // Counted in UTF-16 units, not bytes: "café" takes 5 bytes in UTF-8 but counts as 4 letters.
    const int letters = int(toUtf16(word->Word).size());
    if (clueTxt) {
        // `m` needs no test here: clueWord() picks just words whose meaning was found.
        clueTxt->setText(std::to_string(letters) + " letters, " + m->partOfSpeech + ": " + m->gloss);
        clueTxt->node()->setActive(true);
    }
    logOf(*this).info("meaning clue: " + word->Word);
    return true;
}

}  // namespace lollan
