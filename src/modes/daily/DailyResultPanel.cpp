/*
 * Counts a daily win as the panel shows, pays its reward and presents the result. onShow first has
 * countWin fill outcome_, and the texts, the share line and the automation dump are then drawn
 * from that one snapshot. countWin works in a fixed order: record the win, apply the grant, stage
 * the record, save, raise the event, and for today's puzzle send the result. The server's answer
 * comes back later through the main thread dispatcher and fills in only the rank line.
 */
#include "modes/daily/DailyResultPanel.h"

#include <cmath>

#include "modes/daily/DailyPanel.h"
#include "modes/daily/DailyRecord.h"
#include "net/DailyResultSend.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/NodeNames.h"
#include "platform/core/scene/SceneContext.h"
#include "platform/core/time/Clock.h"
#include "platform/core/widgets/Text.h"
#include "play/LevelScreen.h"
#include "puzzle/controller/LevelSaveData.h"
#include "puzzle/controller/PuzzleController.h"
#include "puzzle/level/LevelData.h"
#include "rules/DailyPuzzleRules.h"
#include "state/Develop.h"
#include "ui/toast/Toast.h"

namespace lollan {
namespace {

// A text that was not bound stays null, and the rest of the panel is still drawn.
void setText(Text* text, const std::string& value) {
    if (text) text->setText(value);
}

// Two stars give "★★☆"; the row stays three marks wide for any number.
std::string starsText(int stars) {
    std::string out;
    for (int i = 0; i < 3; ++i) out += i < stars ? "★" : "☆";
    return out;
}

}  // namespace

const ComponentFields<DailyResultPanel>& DailyResultPanel::fields() {
    static const ComponentFields<DailyResultPanel> list([](auto& f) {
        f.node("closeBtn", &DailyResultPanel::closeBtn);
        f.node("shareBtn", &DailyResultPanel::shareBtn);
        f.component("titleTxt", &DailyResultPanel::titleTxt);
        f.component("starsTxt", &DailyResultPanel::starsTxt);
        f.component("timeTxt", &DailyResultPanel::timeTxt);
        f.component("wordsTxt", &DailyResultPanel::wordsTxt);
        f.component("rewardTxt", &DailyResultPanel::rewardTxt);
        f.component("streakTxt", &DailyResultPanel::streakTxt);
        f.component("shareTxt", &DailyResultPanel::shareTxt);
        f.component("rankTxt", &DailyResultPanel::rankTxt);
        f.component("levelScreen", &DailyResultPanel::levelScreen);
        f.component("gameController", &DailyResultPanel::gameController);
        f.component("tips", &DailyResultPanel::tips);
    });
    return list;
}

// 102 seconds read "1:42" and 65 read "1:05", the zero being added below ten. Minutes are not
// carried into hours, so 3725 reads "62:05", and a negative time reads "0:00".
std::string DailyResultPanel::clockText(int seconds) {
    seconds = std::max(0, seconds);
    const int s = seconds % 60;
    return std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

// The panel, the clipboard and the dump all take their line from here, so the player copies
// exactly the text that is shown.
std::string DailyResultPanel::shareLine(const DailyOutcome& o) {
    return "Lollan Words daily " + o.date + " · " + std::to_string(o.stars) + "★ · " + clockText(o.seconds) + " · " +
           std::to_string(o.bonusWords) + (o.bonusWords == 1 ? " bonus word" : " bonus words");
}

void DailyResultPanel::start() {
    if (closeBtn) Develop::AddEventTrigger(*closeBtn, [this] { close(); });
    bindClick(shareBtn, [this] { share(); });
}

void DailyResultPanel::onShow() {
    PanelBase::onShow();
    // Has to run before show(), which reads nothing but outcome_.
    countWin();
    show();
}

void DailyResultPanel::countWin() {
    Session& s = sessionOf(*this);
    const BaseLvInfo* level = s.curPlayingLvInfo;
    // Cleared before the check below, so that an early return cannot leave the previous win's
    // figures to be shown or shared.
    outcome_ = DailyOutcome{};
    copied_ = false;
    if (!level || level->mode != BaseLvInfo::kDailyMode) {
        logOf(*this).info("Ca_DailyResult: opened without a daily puzzle won; nothing is counted");
        return;
    }
    // For a daily level the index is the day index, on the same scale as dailyDayIndex, so the two
    // can be compared and added to the first day.
    const long long day = level->index;
    const long long today = rules::dailyDayIndex(s.clock().now());
    outcome_.date = DailyPanel::isoDate(rules::kDailyFirstDay.addDays(day));
    // The same test as in recordWin; the two must agree, or the panel could call a win practice
    // that was rewarded.
    outcome_.practice = day != today;
    outcome_.stars = level->lvStar;
    // Without a level screen the time stays 0, which recordWin does not take as a best time.
    if (levelScreen) {
        outcome_.seconds = levelScreen->curGameTime;
        outcome_.hints = levelScreen->hintsTaken();
    }
    if (gameController && gameController->CurrentActiveLevel) {
        const ActiveLevel& active = *gameController->CurrentActiveLevel;
        if (active.levelData) outcome_.words = int(active.levelData->Words().size());
        if (active.levelSaveData) outcome_.bonusWords = active.levelSaveData->extraWords;
    }
    DailyRecord record = DailyRecord::load(s.store());
    const DailyRecord::Win win = record.recordWin(day, today, outcome_.seconds);
    outcome_.streak = win.streak;
    outcome_.rewarded = win.rewarded;
    BaseInfo& info = s.baseInfo.get();
    if (win.rewarded) {
        // The grant follows from the streak with this win already in it, so a first day is paid as
        // streak 1, not 0.
        const rules::Grant grant = rules::dailyGrant(win.streak);
        outcome_.diamonds = grant.diamonds;
        rules::applyGrant(info, grant);
        logOf(*this).info("daily " + outcome_.date + " won: +" + std::to_string(grant.diamonds) + " diamonds, streak " +
                          std::to_string(win.streak));
    } else {
        logOf(*this).info("daily " + outcome_.date + " won again or for practice: no reward");
    }
    // The reward and the mark that it was given go into one write.
    record.stage(s.store());
    // Has to come after both applyGrant and stage. Saved before the stage, the diamonds could be
    // stored without the date that stops them being granted again.
    saveBaseInfo(info);
    // Raised after the save, so a listener that loads the daily's record from the store finds this
    // win in it. A repeat or practice win raises nothing.
    if (win.rewarded) {
        GameEvent won{GameEvent::Kind::DailyWon};
        won.seconds = outcome_.seconds;
        won.streak = win.streak;
        s.events.invoke(won);
    }
    if (!outcome_.practice) sendResult();
}

void DailyResultPanel::sendResult() {
    Session& s = sessionOf(*this);
    NetworkManager* network = networkOf(*this);
    MainThreadDispatcher* dispatcher = context().dispatcher;
    // Sending is optional: if one of these is absent the method just returns, and the rank line
    // stays empty.
    if (!network || !dispatcher || s.dataURL.empty()) return;
    DailyResultSent sent{s.baseInfo->userID, outcome_.date,       outcome_.seconds,
                         outcome_.words,     outcome_.bonusWords, outcome_.hints};
    // The date is captured by copy because outcome_ may hold another win by the time the answer
    // comes. An answer for 2027-01-05 is dropped if the panel then shows 2027-01-04. The guard
    // covers the panel itself, which the lambda reaches through `this`.
    auto onMain = life_.guard([this, date = outcome_.date](std::optional<DailyRank> rank) {
        // Only the result still shown takes its answer.
        if (rank && date == outcome_.date && node() && node()->activeSelf())
            showRank(rank->rank, rank->of, rank->percentile);
    });
    // The reply is posted to the dispatcher instead of being used on the spot, so the panel's
    // nodes and texts are touched only on the main thread. The outer lambda holds the dispatcher
    // directly and needs nothing from the panel.
    sendDailyResult(*network, s, sent, [dispatcher, onMain](std::optional<DailyRank> rank) mutable {
        dispatcher->post([onMain, rank]() mutable { onMain(rank); });
    });
}

void DailyResultPanel::show() {
    setText(titleTxt, "DAILY " + outcome_.date);
    setText(starsTxt, starsText(outcome_.stars));
    setText(timeTxt, clockText(outcome_.seconds));
    setText(wordsTxt, std::to_string(outcome_.words) + " words · " + std::to_string(outcome_.bonusWords) +
                          (outcome_.bonusWords == 1 ? " bonus word" : " bonus words"));
    // Rewarded and practice exclude each other, since recordWin returns before the reward for a
    // day other than today.
    if (outcome_.rewarded) setText(rewardTxt, "+" + std::to_string(outcome_.diamonds) + " diamonds");
    else if (outcome_.practice) setText(rewardTxt, "Practice: no reward, no streak");
    else setText(rewardTxt, "Already rewarded today");
    setText(streakTxt, "Streak " + std::to_string(outcome_.streak) + (outcome_.streak == 1 ? " day" : " days"));
    setText(shareTxt, shareLine(outcome_));
    // Takes away the rank of an earlier result; showRank fills the line again if an answer comes
    // for this one.
    setText(rankTxt, "");
}

void DailyResultPanel::showRank(int rank, int of, double percentile) {
    // Clamped before rounding, so 71.6 shows as 72 and a value such as 104.2 as 100.
    const int faster = int(std::lround(std::clamp(percentile, 0.0, 100.0)));
    setText(rankTxt, "Faster than " + std::to_string(faster) + "% of today's players (" + std::to_string(rank) +
                         " of " + std::to_string(of) + ")");
}

void DailyResultPanel::share() {
    const std::string line = shareLine(outcome_);
    Device* device = sessionOf(*this).device();
    // Kept for the dump, and true only if there is a device and it reports the copy as done.
    copied_ = device && device->copyText(line);
    if (copied_) {
        if (tips) tips->showTips("Copied to the clipboard", true);
    } else {
        logOf(*this).info("daily: no clipboard to copy the share line to");
    }
}

// Leaves the level as well as this panel: the pause is lifted, the level hidden and the daily
// panel shown in its place. The pause flag is changed in memory only; nothing is saved here.
void DailyResultPanel::close() {
    hideSelf();
    sessionOf(*this).baseInfo->isPausing = false;
    hidePanel(nodes::level);
    showPanel(nodes::dailyPuzzle);
    playBack();
}

void DailyResultPanel::registerAutomation(AutomationRegistry& registry) {
    registry.addDumpSection("dailyResult", [this] {
        nlohmann::ordered_json out;
        out["date"] = outcome_.date;
        out["practice"] = outcome_.practice;
        out["rewarded"] = outcome_.rewarded;
        out["diamonds"] = outcome_.diamonds;
        out["seconds"] = outcome_.seconds;
        out["words"] = outcome_.words;
        out["bonusWords"] = outcome_.bonusWords;
        out["hints"] = outcome_.hints;
        out["stars"] = outcome_.stars;
        out["streak"] = outcome_.streak;
        out["share"] = shareLine(outcome_);
        out["copied"] = copied_;
        // Read from the text itself, because the rank is not kept in outcome_. It is empty until
        // the answer has been shown.
        out["rank"] = rankTxt ? rankTxt->text() : std::string();
        return out;
    });
}

}  // namespace lollan
