#pragma once
// The daily result ("Ca_DailyResult"), opened by the level screen when a daily puzzle is
// won: the stars (by the hints taken), the time, the words and bonus words, the streak,
// what was granted, and the share line, which the share button puts on the clipboard:
//   Lollan Words daily 2027-01-05 · 3★ · 1:42 · 2 bonus words
// The win is counted once when the panel opens (the daily's record and the reward stored
// in one write of the save store); closing it goes back to the daily panel.
//
// Today's win (not practice) goes to the game server when one is set up; its answer adds
// "Faster than 72% of today's players" to the panel. Without a server nothing of it shows.
//
// Script dump section "dailyResult": date, practice, rewarded, diamonds, seconds, words,
// bonusWords, hints, stars, streak, share, copied, rank (the rank line shown).
#include <string>

#include "platform/core/Automation.h"
#include "platform/core/LifeToken.h"
#include "ui/PanelBase.h"

namespace lollan {

class LevelScreen;
class PuzzleController;
class Text;
class Toast;

struct DailyOutcome {
    std::string date;  // "2027-01-05"
    bool practice = false;
    bool rewarded = false;
    int diamonds = 0;
    int seconds = 0;
    int words = 0;
    int bonusWords = 0;
    int hints = 0;
    int stars = 0;
    int streak = 0;
};

class DailyResultPanel : public ComponentBase<DailyResultPanel, PanelBase>, public IAutomationProvider {
public:
    Node* closeBtn = nullptr;
    Node* shareBtn = nullptr;
    Text* titleTxt = nullptr;
    Text* starsTxt = nullptr;
    Text* timeTxt = nullptr;
    Text* wordsTxt = nullptr;
    Text* rewardTxt = nullptr;
    Text* streakTxt = nullptr;
    Text* shareTxt = nullptr;
    Text* rankTxt = nullptr;
    LevelScreen* levelScreen = nullptr;
    PuzzleController* gameController = nullptr;
    Toast* tips = nullptr;

    void onShow() override;
    // What it shows is the win it counted when it opened, not the record.
    bool showsChange(const SaveChange&) const override { return false; }
    void start() override;

    // "1:42"
    static std::string clockText(int seconds);
    static std::string shareLine(const DailyOutcome& outcome);
    const DailyOutcome& outcome() const { return outcome_; }
    // The game server's answer for this result: "faster than 72% of today's players".
    void showRank(int rank, int of, double percentile);

    static const ComponentFields<DailyResultPanel>& fields();
    void registerAutomation(AutomationRegistry& registry) override;

private:
    void countWin();
    // Today's result to the game server, when one is set up; its answer shows the rank.
    void sendResult();
    void show();
    void close();
    void share();

    DailyOutcome outcome_;
    bool copied_ = false;
    LifeToken life_;  // the server's answer may come after the panel is gone
};

}  // namespace lollan
