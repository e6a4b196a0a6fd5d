/*
 * Shows the state of the daily puzzle and starts one. refresh() loads the saved record and fills
 * the texts and calendar each time the panel is entered, while the buttons and cells bound in
 * start() lead to play(). Days are passed around as an index counted from rules::kDailyFirstDay,
 * which is turned back into a date with addDays. play() asks the cached order for the level,
 * points the session at level_, swaps the panels and lets the puzzle screen continue the level
 * before the game starts.
 */
#include "modes/daily/DailyPanel.h"

#include <cstdio>

#include "modes/daily/DailyRecord.h"
#include "platform/core/Log.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/NodeNames.h"
#include "platform/core/scene/SceneContext.h"
#include "platform/core/time/Clock.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/Text.h"
#include "play/LevelScreen.h"
#include "puzzle/controller/LevelSaveData.h"
#include "puzzle/controller/PuzzleController.h"
#include "puzzle/level/LevelCatalog.h"
#include "puzzle/screen/UIController.h"
#include "rules/DailyPuzzleRules.h"
#include "state/Develop.h"
#include "ui/LabelText.h"

namespace lollan {
namespace {

const char* const kMonths[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                               "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};

// A label that the scene does not supply is skipped.
void setText(Text* text, const std::string& value) {
    if (text) text->setText(value);
}

Color colour(const char* html) { return Color::parseHtml(html).value_or(Color::white()); }

}  // namespace

const ComponentFields<DailyPanel>& DailyPanel::fields() {
    static const ComponentFields<DailyPanel> list([](auto& f) {
        f.node("closeBtn", &DailyPanel::closeBtn);
        f.node("playBtn", &DailyPanel::playBtn);
        f.node("statsBtn", &DailyPanel::statsBtn);
        f.node("calendar", &DailyPanel::calendar);
        f.component("dateTxt", &DailyPanel::dateTxt);
        f.component("monthTxt", &DailyPanel::monthTxt);
        f.component("streakTxt", &DailyPanel::streakTxt);
        f.component("bestTxt", &DailyPanel::bestTxt);
        f.component("statusTxt", &DailyPanel::statusTxt);
        f.component("gameController", &DailyPanel::gameController);
    });
    return list;
}

std::string DailyPanel::isoDate(const LocalDateTime& d) {
    // "2027-01-05" takes 10 characters and the terminator; snprintf cuts off anything that would
    // not fit in 16.
    char out[16];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d", d.year, d.month, d.day);
    return out;
}

// Read from the clock on every call, so the answer moves on at midnight while the panel is open.
// It is negative before the first daily date.
long long DailyPanel::today() const { return rules::dailyDayIndex(sessionOf(*this).clock().now()); }

const DailyOrder& DailyPanel::order() {
    if (!order_) {
        // The puzzle loads its packs when its screen first shows; the order may be asked
        // for before that, so it reads them on its own when they are not there yet.
        std::vector<DailyLevelShape> shapes;
        if (gameController && !gameController->PackInfos().empty()) {
            shapes = DailyOrder::shapesOf(gameController->PackInfos());
        } else if (gameController && !gameController->assets().empty()) {
            // These packs are local to this call: they are numbered, measured and dropped, and the
            // controller's own list stays untouched.
            auto packs = loadPackInfosFromAssets(gameController->assets());
            numberLevels(packs);
            shapes = DailyOrder::shapesOf(packs);
        }
        // The failure is not stored in order_, so the next call tries again once levels are there.
        // The empty order is static because a reference to it is returned.
        if (shapes.empty()) {
            logOf(*this).error("daily: no levels to choose the daily puzzle from");
            static const DailyOrder none;
            return none;
        }
        order_ = DailyOrder::fromShapes(shapes);
        logOf(*this).info("daily: " + std::to_string(order_->size()) + " levels in the order, " +
                          std::to_string(order_->midCount()) + " of mid difficulty");
    }
    return *order_;
}

void DailyPanel::initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) {
    PanelBase::initEnterData(baseInfo, lvList, freeLvList);
    refresh();
}

void DailyPanel::start() {
    bindBackToMenu(closeBtn);
    // The day is worked out when the button is pressed, not when it is bound, so a press after
    // midnight plays the new day's puzzle.
    bindClick(playBtn, [this] { play(today()); });
    bindClick(statsBtn, [this] { showPanel(nodes::statistics); });
    bindCalendar();
}

void DailyPanel::bindCalendar() {
    if (!calendar) return;
    for (int i = 0; i < kCalendarCells; ++i) {
        Node* cell = calendar->findChild("c" + std::to_string(i));
        if (!cell) continue;
        // Only the cell number is captured. The month and day are worked out at the press, with
        // the same arithmetic as fillCalendar.
        Develop::AddEventTrigger(*cell, [this, i] {
            // The cell's date in the month shown: practice for a past date of the daily.
            const LocalDateTime now = sessionOf(*this).clock().now();
            const LocalDateTime first{now.year, now.month, 1, 0, 0, 0};
            // Steps from the first of the month to this cell. If the first is a Wednesday,
            // dayOfWeek() is 3: cell 3 is the 1st, cell 0 lies three days before it and cell 4 is
            // the 2nd.
            const long long day = rules::dailyDayIndex(first) + (i - first.dayOfWeek());
            const LocalDateTime date = rules::kDailyFirstDay.addDays(day);
            // Drops cells of the neighbouring months, dates before the first daily, and today and
            // later. Today's puzzle is started by the play button alone.
            if (date.month != now.month || day < 0 || day >= today()) return;
            play(day);
            playClick();
        });
    }
}

void DailyPanel::refresh() {
    const Session& s = sessionOf(*this);
    const LocalDateTime now = s.clock().now();
    const DailyRecord record = DailyRecord::load(s.store());
    // One index serves the streak, status, button and calendar, so they agree with each other.
    const long long t = today();
    setText(dateTxt, isoDate(now));
    setText(monthTxt, std::string(kMonths[(now.month - 1) % 12]) + " " + std::to_string(now.year));
    const int streak = record.streakOn(t);
    // Only a streak of exactly 1 is singular; an empty one reads "0 DAYS".
    setText(streakTxt, std::to_string(streak) + (streak == 1 ? " DAY" : " DAYS"));
    setText(bestTxt, "BEST " + std::to_string(record.bestStreak));
    if (t < 0) setText(statusTxt, "The first daily puzzle comes on " + isoDate(rules::kDailyFirstDay));
    else if (record.wonOn(t)) setText(statusTxt, "Today's puzzle is solved. Come back tomorrow!");
    else setText(statusTxt, "A new puzzle for everyone today");
    // Before the first daily date play() would refuse the negative index, so the button is hidden.
    if (playBtn) playBtn->setActive(t >= 0);
    fillCalendar(record, t);
}

void DailyPanel::fillCalendar(const DailyRecord& record, long long t) {
    if (!calendar) return;
    const LocalDateTime now = sessionOf(*this).clock().now();
    const LocalDateTime first{now.year, now.month, 1, 0, 0, 0};
    const long long firstIndex = rules::dailyDayIndex(first);
    // 42 cells fit every month: at most 6 blank cells before the first and 31 days need 37.
    for (int i = 0; i < kCalendarCells; ++i) {
        Node* cell = calendar->findChild("c" + std::to_string(i));
        if (!cell) continue;
        const long long day = firstIndex + (i - first.dayOfWeek());
        const LocalDateTime date = rules::kDailyFirstDay.addDays(day);
        const bool inMonth = date.month == now.month && date.year == now.year;
        // Set in both directions, because a cell hidden for one month may be needed in the next.
        cell->setActive(inMonth);
        if (!inMonth) continue;
        setLabelAt(cell, "num", std::to_string(date.day));
        const char* look = "#3a2a5e";  // a date to come, or before the first daily
        // Today is tested first so that an unsolved puzzle gets a colour of its own and does not
        // look like a missed day.
        if (day == t) look = record.wonOn(day) ? "#3fb66b" : "#f0a30a";
        else if (day >= 0 && day < t) look = record.wonOn(day) ? "#3fb66b" : "#a8312a";
        if (auto* image = cell->getComponent<Image>()) image->setColor(colour(look));
    }
}

// Returns true only once the game has been started. The day and level are checked before any panel
// changes, so a refusal there leaves this panel as it was.
bool DailyPanel::play(long long day) {
    if (day < 0) return false;
    const int number = order().levelFor(rules::kDailyFirstDay.addDays(day));
    // levelFor gives 0 for an empty order, which ends here.
    if (number <= 0 || !gameController) {
        logOf(*this).error("daily: there is no daily level for day " + std::to_string(day));
        return false;
    }
    // Starts from a blank record so nothing remains of the day played before. The session keeps a
    // bare pointer to level_, so it is a member and must not be a local of this method.
    level_ = BaseLvInfo{};
    level_.mode = BaseLvInfo::kDailyMode;
    level_.index = int(day);
    level_.targetLvNum = number;
    level_.isLock = false;
    level_.LvName = " DAILY";
    sessionOf(*this).curPlayingLvInfo = &level_;
    hideSelf();
    hidePanel(nodes::mainMenu);
    showPanel(nodes::level);
    showPanel(nodes::levelStart);
    Node* canvas = node() ? node()->parent() : nullptr;
    UIController* ui = canvas ? canvas->getComponentInChildren<UIController>(true) : nullptr;
    if (!ui) {
        logOf(*this).error("daily: there is no puzzle screen; nothing is started");
        return false;
    }
    // What was found before the game was left is carried on.
    ui->continueLevel(number);
    // Confirms that the controller now holds the level asked for. If not, the panel changes above
    // are undone: both level panels close, and the main menu and this panel come back.
    auto& active = gameController->CurrentActiveLevel;
    if (!active || !active->levelData || active->levelData->GameLevelNumber != number) {
        logOf(*this).error("daily: level " + std::to_string(number) + " does not start");
        hidePanel(nodes::levelStart);
        hidePanel(nodes::level);
        showPanel(nodes::mainMenu);
        if (node()) node()->setActive(true);
        return false;
    }
    Node* gaming = siblingPanel(nodes::level);
    // This local is the level screen; it is unrelated to the rules namespace used earlier in the
    // method.
    LevelScreen* rules = gaming ? gaming->getComponent<LevelScreen>() : nullptr;
    if (!rules) return false;
    rules->startGame();
    return true;
}

void DailyPanel::registerAutomation(AutomationRegistry& registry) {
    registry.addDumpSection("daily", [this] {
        // Loaded afresh for each dump, so it shows the saved record and not what the panel last
        // displayed.
        const DailyRecord record = DailyRecord::load(sessionOf(*this).store());
        const long long t = today();
        nlohmann::ordered_json out;
        out["today"] = isoDate(sessionOf(*this).clock().now());
        out["dayIndex"] = t;
        // Before the first daily date this is 0 and the order is not touched; otherwise a dump may
        // be the first use that builds the order.
        out["todayLevel"] = t >= 0 ? order().levelFor(rules::kDailyFirstDay.addDays(t)) : 0;
        out["streak"] = record.streakOn(t);
        out["bestStreak"] = record.bestStreak;
        out["won"] = record.won;
        out["lastRewarded"] = record.lastRewarded;
        out["bestSeconds"] = record.bestSeconds;
        return out;
    });
}

}  // namespace lollan
