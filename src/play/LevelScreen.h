#pragma once
// LevelScreen: the level screen over the puzzle. It turns a puzzle into a level of the
// game: a life spent at the start, a countdown of 10 s a letter and 20 s a word (at
// least 1 s), 4 s off for every wrong word (plus the tick that follows it), a time
// prop (+30 s, never past the budget), a hint prop (reveals a word), and on success
// 0 to 3 stars by the time left, written to the level records, the next free level
// unlocked, and "Ca_Rewards" opened. The head-up display shows the title, lives,
// diamonds, the countdown text and bar and the two props with their counts.
//
// One started level ends once: startGame() begins it, and exactly one of success,
// time-out or the back button ends it. Once the board is complete the countdown stands
// still and wrong words cost nothing, so the half second before the puzzle reports
// the completion cannot lose the level; a completion that arrives after the level was
// lost or left, or for a board that is not complete, grants and opens nothing. A swipe
// still on the wheel when the level ends is dropped, not judged.
//
// While it shows, the puzzle nodes in `hideWhilePlaying` are hidden (the puzzle's own
// hint buttons, its level label and coin counter) and the puzzle's coins fly to
// `coinTarget` (the diamond counter), each worth 10 diamonds; hiding the panel puts
// them back and hides the puzzle screen (`puzzleScreen`) with it.
//
// The countdown runs only while the player can play: the app in the background, an
// ad, any panel or popup drawn over the level (toasts and the start overlay aside) or
// the pause flag holds it, whichever opened last and in any order they close.
//
// Script dump section "level": the level record played (LvName, mode, lvStar),
// curGameTime, GAME_TOTAL_TIME, isPausing, held (what holds the clock: "background",
// "ad", the covering panel's name, "isPausing", or "" while it runs), combo and state
// (none, running, won, lost, left).
#include <string>
#include <vector>

#include "platform/core/Automation.h"
#include "platform/core/Engine.h"
#include "platform/core/LifeToken.h"
#include "rules/LevelBudget.h"
#include "rules/PropPrices.h"
#include "state/AccessOptions.h"
#include "ui/PanelBase.h"
#include "ui/WalletBar.h"

namespace lollan {

class ComboPraise;
class FirstLevelCoach;
class Toast;
class ConfirmPanel;
class CoinController;
class FrameParentAnimation;
class PuzzleController;
class RewardedAds;
class Text;

class LevelScreen : public ComponentBase<LevelScreen, PanelBase>,
                    public WalletBar,
                    public IApplicationPauseHandler,
                    public IAutomationProvider {
public:
    static constexpr const char* kCountdownTimer = "Ca_Gaming_Time_count";
    static constexpr float kSliderWidth = 440.0f;

    enum class LevelState { None, Running, Won, Lost, Left };

    Node* backBtn = nullptr;
    Node* pauseBtn = nullptr;
    Node* HPmov = nullptr;
    Node* timePropBtn = nullptr;
    Node* numberPropBtn = nullptr;
    Text* title = nullptr;
    Text* countDown = nullptr;
    Node* countDownSlider = nullptr;
    Text* timeProp_txt = nullptr;
    Text* numberProp_txt = nullptr;
    Node* timeProp_common = nullptr;
    Node* numberProp_common = nullptr;
    Node* timeProp_buy = nullptr;
    Node* numberProp_buy = nullptr;
    Node* processTimeMov = nullptr;
    Node* zsMov = nullptr;
    PuzzleController* puzzleController = nullptr;
    ComboPraise* gameMovie = nullptr;
    FrameParentAnimation* frameRoleAnimation = nullptr;
    CoinController* coinController = nullptr;
    Toast* tips = nullptr;
    RewardedAds* adHelp = nullptr;
    // Asks before a running level is left, and before an empty prop is bought.
    ConfirmPanel* confirm = nullptr;
    FirstLevelCoach* coach = nullptr;
    int curGameTime = 0;
    int GAME_TOTAL_TIME = 60;

    // Layout: what of the puzzle screen this panel stands in for while it shows.
    std::vector<Node*> hideWhilePlaying;
    Node* coinTarget = nullptr;
    Node* puzzleScreen = nullptr;

    void initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) override;
    void onShow() override;
    void start() override;
    void onHide() override;

    void startGame();
    void firstReduceHP();
    void Time_count();
    void reduceTime();
    void timeProp();
    void signProp();
    int getCompleteStars() const;
    void gameCompleteHandle(const void* obj);
    void getCoinReward();
    void showZsMov(int num);

    LevelState levelState() const { return state_; }
    // What holds the countdown now; empty while it runs.
    std::string heldBy() const;
    // A level running with nothing over it: the player's input is the puzzle's.
    bool playable() const { return running() && heldBy().empty(); }
    void onApplicationPause(bool paused) override { background_ = paused; }
    // The daily puzzle: no life spent, the clock counts up from 0, no time-out.
    bool daily() const;
    // Letters revealed by hints in the level in play.
    int hintsTaken() const;
    static const char* stateName(LevelState state);
    // The rich-text title of a level of land `theme` ("" land outside 0..4).
    static std::string titleText(int theme, const std::string& lvName);
    // Stars for `left` seconds of a budget of `total`.
    static int starsFor(int total, int left);
    // The seconds a level of `letters` letters and `words` words gets (at least 1).
    static int budgetFor(int letters, int words);

    static const ComponentFields<LevelScreen>& fields();
    void registerAutomation(AutomationRegistry& registry) override;

private:
    void refreshHud();
    void setTitle();
    void showCountdown();
    void updatePropIcons();
    void installHooks();
    void bindButtons();
    void backToMap();
    void askToLeave();
    void offerProp(rules::PropKind kind);
    void buyProp(rules::PropKind kind);
    void openOverLevel(const char* panel);
    bool boardComplete() const;
    bool running() const;
    void dropSwipe();
    void storeResult(int stars);
    void storeStoryResult(const std::string& name, int stars);
    void storeFreeResult(const BaseLvInfo& level, int stars);
    static void restart(Node* effect);

    // The comfort choices in a running level (LevelScreenComfort.cpp): the clock's
    // mode, the hand the buttons sit for, and their change while the level runs.
    void listenToComfort();
    void applyComfort(const AccessOptions& options);
    void applyTimeMode(AccessOptions::TimeMode mode);
    void applyHand(bool leftHanded);
    int budgetUnder(AccessOptions::TimeMode mode) const;
    bool untimed() const;
    // The coach on a player's first level: shown at the start with the clock held,
    // gone (and remembered) at the first word found.
    void startCoach();
    void endCoach();
    // Read aloud: the land, the level and its clock.
    void sayLevelStart();

    LevelState state_ = LevelState::None;
    bool background_ = false;
    int baseBudget_ = 60;  // the level's own seconds, before the time mode
    AccessOptions::TimeMode timeMode_ = AccessOptions::TimeMode::Normal;
    int helpsUsed_ = 0;  // hint props spent: an untimed level's stars
    bool mirrored_ = false;
    bool comfortHeard_ = false;
    bool coachHolds_ = false;
    Node* puzzleCoinTarget_ = nullptr;  // the coin counter's own target while replaced
    std::vector<Node*> hiddenByUs_;
    LifeToken life_;
};

}  // namespace lollan
