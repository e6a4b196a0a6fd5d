#pragma once
// GameTimers: the game-wide timers, always present under "Canvas" and never a
// screen of its own. It derives from PanelBase only to hold the current record.
//
// When first shown it starts the ad service (initMaxApplovin), the life countdown from
// the record's lifeLeftTime, the panel registry, and the land theme. Every countdown
// runs on one repeating one-second timer of game time:
// - life: one life every 600 s ("Time_count_Life"), written to lifeTxt (mm:ss); it
//   calls recoverHPhandle, which the lives panel installs; until then it adds the life
//   and saves by itself, so no life is lost before that panel was ever opened;
// - wheel: the spin-wheel cooldown from startWheel ("Time_count"), written to wheelTxt;
// - idle ad: 180 s after the last press anywhere, a rewarded ad is asked for
//   ("AdCountDown"); it grants nothing and counts again afterwards. It does not run
//   before the first press of the run.
// A start value of 0 or less starts a countdown at 600. Coming back from the
// background asks for an ad too, at most once in kResumeAdGap seconds of play (a phone
// app comes back often). In the background no game time passes, so no countdown moves.
// The record's countdown values change in memory only; they are saved with the record
// whenever a panel saves it.
//
// Script dump sections: "timers" (every named timer running, and the countdowns) and
// "sync" (the user syncs sent to the game server, with their decoded basedata).
#include <functional>
#include <string>

#include "platform/core/Automation.h"
#include "platform/core/Engine.h"
#include "platform/core/LifeToken.h"
#include "rules/LivesRefill.h"
#include "rules/WheelPrizes.h"
#include "ui/IGameTimers.h"
#include "ui/PanelBase.h"

namespace lollan {

class RewardedAds;
class LandTheme;
class ComponentRegistry;
class Text;

class GameTimers : public ComponentBase<GameTimers, PanelBase>,
                   public IGameTimers,
                   public IApplicationPauseHandler,
                   public IAutomationProvider {
public:
    static constexpr int kIdleAdSeconds = 180;
    static constexpr double kResumeAdGap = 300.0;
    static constexpr const char* kLifeTimer = "Time_count_Life";
    static constexpr const char* kWheelTimer = "Time_count";
    static constexpr const char* kIdleTimer = "AdCountDown";

    PanelBase* setNameClass = nullptr;
    Text* wheelTxt = nullptr;
    Text* lifeTxt = nullptr;
    std::function<void()> recoverHPhandle;
    RewardedAds* adHelp = nullptr;
    int AD_COUNTDOWN = kIdleAdSeconds;
    LandTheme* themeController = nullptr;

    GameTimers() = default;
    GameTimers(const GameTimers& other);
    ~GameTimers() override;

    // A save changes nothing it shows: it keeps only the record's address.
    bool showsChange(const SaveChange&) const override { return false; }
    void startHpCover(int leftTime);
    void startWheel(int leftTime) override;
    void Time_count();
    void Time_count_Life();
    void AdCountDown();
    void initMaxApplovin();

    static const ComponentFields<GameTimers>& fields();
    void start() override;
    void update(float dt) override;
    void onApplicationPause(bool paused) override;
    void registerAutomation(AutomationRegistry& registry) override;

private:
    void restartIdleCountdown();
    void startRepeating(const char* name, void (GameTimers::*tick)());

    std::function<void()> unsubscribeSdk_;
    // Seconds of play since the last resume ad.
    double sinceResumeAd_ = kResumeAdGap;
    LifeToken life_;  // the timers outlive a destroyed controller
};

}  // namespace lollan
