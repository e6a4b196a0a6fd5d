#pragma once
// The daily panel ("Ca_DailyPuzzle"): today's date and puzzle, the streak and the best
// one, and the month's calendar with the dates won, missed and today. The play button
// starts today's puzzle on the level screen, without a life; a past date of the calendar
// starts that date's puzzle for practice. A puzzle left unfinished goes on where it was.
//
// Script dump section "daily": today, todayLevel, streak, bestStreak, won, lastRewarded.
#include <optional>

#include "modes/daily/DailyOrder.h"
#include "platform/core/Automation.h"
#include "ui/PanelBase.h"

namespace lollan {

class PuzzleController;
class Text;
struct DailyRecord;

class DailyPanel : public ComponentBase<DailyPanel, PanelBase>, public IAutomationProvider {
public:
    static constexpr int kCalendarCells = 42;  // six weeks of seven days, Sunday first

    Node* closeBtn = nullptr;
    Node* playBtn = nullptr;
    Node* statsBtn = nullptr;
    Node* calendar = nullptr;  // children "c0" .. "c41", each with a text "num"
    Text* dateTxt = nullptr;
    Text* monthTxt = nullptr;
    Text* streakTxt = nullptr;
    Text* bestTxt = nullptr;
    Text* statusTxt = nullptr;
    PuzzleController* gameController = nullptr;

    void initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) override;
    // It shows nothing of the record or the lists; it fills itself again when shown.
    bool showsChange(const SaveChange&) const override { return false; }
    void start() override;

    // Plays day `day`'s puzzle (days since the first daily date); today's counts.
    bool play(long long day);
    long long today() const;
    const DailyOrder& order();

    // "2027-01-05"
    static std::string isoDate(const LocalDateTime& date);

    static const ComponentFields<DailyPanel>& fields();
    void registerAutomation(AutomationRegistry& registry) override;

private:
    void refresh();
    void fillCalendar(const DailyRecord& record, long long todayIndex);
    void bindCalendar();

    std::optional<DailyOrder> order_;  // built from the level files on first use
    BaseLvInfo level_;                 // the daily level in play: curPlayingLvInfo points here
};

}  // namespace lollan
