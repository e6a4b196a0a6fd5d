/*
 * Runs the pause panel over a level: closing it lets the level go on, and a second button tells
 * the game server of a word the puzzle refused. Showing the panel decides whether there is such a
 * word; a press checks again, sends it, and the answer comes back through the main thread
 * dispatcher. `sending_` holds the word on its way, so one report at most is pending. Words the
 * server took are kept in the preferences and not offered again.
 */
#include "play/Ca_PauseSetting.h"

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
#include "puzzle/controller/GameController.h"
#include "puzzle/level/LevelData.h"
#include "state/Develop.h"
#include "state/Session.h"
#include "ui/toast/Ca_Tips.h"

namespace lollan {

const ComponentFields<Ca_PauseSetting>& Ca_PauseSetting::fields() {
    static const ComponentFields<Ca_PauseSetting> list([](auto& f) {
        f.node("closeBtn", &Ca_PauseSetting::closeBtn);
        f.node("reportWordBtn", &Ca_PauseSetting::reportWordBtn);
        f.component("reportWordTxt", &Ca_PauseSetting::reportWordTxt);
        f.component("gameController", &Ca_PauseSetting::gameController);
        f.component("tips", &Ca_PauseSetting::tips);
    });
    return list;
}

void Ca_PauseSetting::initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) {
    Ca_BaseUI::initEnterData(baseInfo, lvList, freeLvList);
    _baseInfo = &baseInfo;
}

// Falls back to the session's record when the panel was shown without enter data, so close() has a
// pause flag to clear either way.
BaseInfo& Ca_PauseSetting::record() { return _baseInfo ? *_baseInfo : sessionOf(*this).baseInfo.get(); }

void Ca_PauseSetting::onShow() {
    Ca_BaseUI::onShow();
    refreshReport();
}

void Ca_PauseSetting::start() {
    if (closeBtn) Develop::AddEventTrigger(*closeBtn, [this] { close(); });
    if (reportWordBtn) {
        Develop::AddEventTrigger(*reportWordBtn, [this] {
            reportWord();
            playClick();
        });
    }
}

void Ca_PauseSetting::close() {
    hideSelf();
    record().isPausing = false;
    playBack();
}

// An empty result means there is nothing to report: no controller, a report still pending, no
// server address, no refused word, or one already reported. Both the button's look and the press
// go by this one test.
std::string Ca_PauseSetting::wordToReport() {
    if (!gameController || sending_ || sessionOf(*this).dataURL.empty()) return {};
    const std::string& word = gameController->LastRefusedWord();
    if (word.empty() || ReportedWords(sessionOf(*this).preferences()).has(word)) return {};
    return word;
}

void Ca_PauseSetting::refreshReport() {
    const std::string word = wordToReport();
    if (reportWordTxt) reportWordTxt->setText(word);
    if (reportWordBtn) reportWordBtn->setActive(!word.empty());
}

std::string Ca_PauseSetting::reportTitle(const std::string& word) { return std::string(kWordTitle) + " " + word; }

std::string Ca_PauseSetting::reportText(const std::string& word, const std::string& level, const std::string& letters) {
    return "The word " + word + " was refused on level " + level + ", wheel " + letters + ".";
}

bool Ca_PauseSetting::reportWord() {
    const std::string word = wordToReport();
    NetworkManager* network = networkOf(*this);
    MainThreadDispatcher* dispatcher = context().dispatcher;
    // A word that is not empty also proves that gameController is set, since wordToReport()
    // checked it; the lines below rely on that.
    if (word.empty() || !network || !dispatcher) return false;
    Session& session = sessionOf(*this);
    const std::string level = session.curPlayingLvInfo ? session.curPlayingLvInfo->LvName : std::string();
    const auto& active = gameController->CurrentActiveLevel;
    const std::string letters = active && active->levelData ? active->levelData->Letters() : std::string();
    Log::info("word report: " + word + " on level " + level);
    // The answer is posted to the main thread before it touches the panel, and the life guard
    // drops it if the panel is gone by then.
    auto onAnswer = [dispatcher, back = life_.guard([this, word](const std::optional<std::string>& text) {
        answered(word, text);
    })](const std::optional<std::string>& text) mutable { dispatcher->post([back, text]() mutable { back(text); }); };
    sending_ = word;
    if (!GameServerApi(*network, session)
             .sendReport(reportTitle(word), kWordContact, reportText(word, level, letters), record(),
                         std::move(onAnswer))) {
        // Nothing is on its way, so the word is freed for another try.
        sending_.reset();
        if (tips) tips->showTips(kNotSent, false);
        return false;
    }
    // With sending_ set, wordToReport() now gives an empty word, which hides the button until the
    // answer comes.
    refreshReport();
    return true;
}

void Ca_PauseSetting::answered(const std::string& word, const std::optional<std::string>& text) {
    // Cleared before the refresh below, which would otherwise find a report pending and keep the
    // button hidden.
    sending_.reset();
    // A present text, even an empty one, counts as taken. Without one the word is not stored, so
    // it can be reported again.
    if (text) {
        ReportedWords(sessionOf(*this).preferences()).add(word);
        if (tips) tips->showTips("Thank you! We will look at " + word + ".", true);
    } else {
        Log::warning("word report: " + word + " was not taken by the server");
        if (tips) tips->showTips(kNotSent, false);
    }
    // The player may have closed the panel meanwhile; onShow() refreshes it the next time.
    if (node() && node()->activeInHierarchy()) refreshReport();
}

}  // namespace lollan
