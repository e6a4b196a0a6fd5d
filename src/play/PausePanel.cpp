/*
 * Closes the pause and offers the last refused word for reporting. wordToReport() alone decides
 * whether there is an offer, and both the button's look and the press go through it. A press marks
 * the word as under way in sending_ and hands it to the server; the answer is posted through the
 * dispatcher to answered(), which clears the mark and remembers the word only on success.
 */
#include "play/PausePanel.h"

#include "net/GameServerApi.h"
#include "net/NetworkManager.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/SceneContext.h"
#include "platform/core/widgets/Text.h"
#include "play/ReportedWords.h"
#include "puzzle/controller/PuzzleController.h"
#include "puzzle/level/LevelData.h"
#include "state/Develop.h"
#include "state/Session.h"
#include "ui/toast/Toast.h"

namespace lollan {

const ComponentFields<PausePanel>& PausePanel::fields() {
    static const ComponentFields<PausePanel> list([](auto& f) {
        f.node("closeBtn", &PausePanel::closeBtn);
        f.node("reportWordBtn", &PausePanel::reportWordBtn);
        f.component("reportWordTxt", &PausePanel::reportWordTxt);
        f.component("gameController", &PausePanel::gameController);
        f.component("tips", &PausePanel::tips);
    });
    return list;
}

void PausePanel::onShow() {
    PanelBase::onShow();
    refreshReport();
}

void PausePanel::start() {
    if (closeBtn) Develop::AddEventTrigger(*closeBtn, [this] { close(); });
    bindClick(reportWordBtn, [this] { reportWord(); });
}

// The pause flag lives in the shared record, so hiding the panel by another route than this leaves
// it set.
void PausePanel::close() {
    hideSelf();
    record().isPausing = false;
    playBack();
}

std::string PausePanel::wordToReport() {
    // While one report is under way no word is offered, which keeps a second press from sending it
    // twice.
    if (!gameController || sending_ || sessionOf(*this).dataURL.empty()) return {};
    const std::string& word = gameController->LastRefusedWord();
    if (word.empty() || ReportedWords(sessionOf(*this).preferences()).has(word)) return {};
    return word;
}

void PausePanel::refreshReport() {
    const std::string word = wordToReport();
    if (reportWordTxt) reportWordTxt->setText(word);
    if (reportWordBtn) reportWordBtn->setActive(!word.empty());
}

std::string PausePanel::reportTitle(const std::string& word) { return std::string(kWordTitle) + " " + word; }

std::string PausePanel::reportText(const std::string& word, const std::string& level, const std::string& letters) {
    return "The word " + word + " was refused on level " + level + ", wheel " + letters + ".";
}

bool PausePanel::reportWord() {
    // Asked again at the press, since the offer may have changed after the button was drawn.
    const std::string word = wordToReport();
    NetworkManager* network = networkOf(*this);
    MainThreadDispatcher* dispatcher = context().dispatcher;
    if (word.empty() || !network || !dispatcher) return false;
    Session& session = sessionOf(*this);
    const std::string level = session.curPlayingLvInfo ? session.curPlayingLvInfo->LvName : std::string();
    const auto& active = gameController->CurrentActiveLevel;
    const std::string letters = active && active->levelData ? active->levelData->Letters() : std::string();
    logOf(*this).info("word report: " + word + " on level " + level);
    // The callback only posts, so answered() runs where the dispatcher runs its work and not where
    // the network calls back. The inner lambda holds a bare this, hence the guard from life_; the
    // word travels by value because sending_ is cleared before it is used.
    auto onAnswer = [dispatcher, back = life_.guard([this, word](const std::optional<std::string>& text) {
        answered(word, text);
    })](const std::optional<std::string>& text) mutable { dispatcher->post([back, text]() mutable { back(text); }); };
    // Set before the send so that the mark is in place whenever the answer comes; a send that does
    // not start takes it back below.
    sending_ = word;
    if (!GameServerApi(*network, session)
             .sendReport(reportTitle(word), kWordContact, reportText(word, level, letters), record(),
                         std::move(onAnswer))) {
        sending_.reset();
        if (tips) tips->showTips(kNotSent, false);
        return false;
    }
    // With sending_ set, wordToReport() is empty, so this clears the text and hides the button.
    refreshReport();
    return true;
}

void PausePanel::answered(const std::string& word, const std::optional<std::string>& text) {
    // Cleared first, or the refresh at the end could not offer the word again after a failure.
    sending_.reset();
    if (text) {
        ReportedWords(sessionOf(*this).preferences()).add(word);
        if (tips) tips->showTips("Thank you! We will look at " + word + ".", true);
    } else {
        logOf(*this).warning("word report: " + word + " was not taken by the server");
        if (tips) tips->showTips(kNotSent, false);
    }
    // The answer may come after the panel was closed; onShow() then refreshes the offer the next
    // time it opens.
    if (node() && node()->activeInHierarchy()) refreshReport();
}

}  // namespace lollan
