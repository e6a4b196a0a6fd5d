/*
 * Drives the countdowns that run across the whole game: the next life, the spin wheel and the idle
 * ad. Each is a named one-second timer whose tick lowers a number by one; the life and wheel
 * numbers live in the player's record, the idle one in this object. start() sets up the ads, lives
 * and theme, startWheel() is called from outside, and any press restarts the idle count. Ads are
 * also asked for when the ad SDK is ready and when the app comes back to the front.
 */
#include "play/GameTimers.h"

#include "economy/ads/RewardedAds.h"
#include "net/GameServerApi.h"
#include "net/SentRequests.h"
#include "platform/core/Log.h"
#include "platform/core/input/InputRouter.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Scene.h"
#include "platform/core/scene/SceneContext.h"
#include "platform/core/time/TimerService.h"
#include "platform/core/widgets/Text.h"
#include "play/LandTheme.h"
#include "rules/Grants.h"
#include "state/Util.h"

namespace lollan {

// Copies just the references wired in the scene. The ad subscription, the lives handler and the
// countdown state stay with the original, so destroying a copy does not unsubscribe the original's
// listener.
GameTimers::GameTimers(const GameTimers& o)
    : ComponentBase<GameTimers, PanelBase>(o),
      IGameTimers(o),
      IApplicationPauseHandler(o),
      IAutomationProvider(o),
      setNameClass(o.setNameClass),
      wheelTxt(o.wheelTxt),
      lifeTxt(o.lifeTxt),
      adHelp(o.adHelp),
      themeController(o.themeController) {}

GameTimers::~GameTimers() {
    if (unsubscribeSdk_) unsubscribeSdk_();
}

const ComponentFields<GameTimers>& GameTimers::fields() {
    static const ComponentFields<GameTimers> list([](auto& f) {
        f.component("setNameClass", &GameTimers::setNameClass);
        f.component("wheelTxt", &GameTimers::wheelTxt);
        f.component("lifeTxt", &GameTimers::lifeTxt);
        f.component("adHelp", &GameTimers::adHelp);
        f.component("themeController", &GameTimers::themeController);
    });
    return list;
}

void GameTimers::start() {
    initMaxApplovin();
    // Reads the record directly, so curBaseInfo must be set before the component starts.
    startHpCover(curBaseInfo->lifeLeftTime);
    sessionOf(*this).registerAllPanels(*scene());
    if (themeController) themeController->updateTheme();
}

void GameTimers::startRepeating(const char* name, void (GameTimers::*tick)()) {
    // Starting a name again replaces its timer: every countdown moves one a second.
    context().timers->start(name, 1.0, life_.guard([this, tick] { (this->*tick)(); }));
}

void GameTimers::startHpCover(int leftTime) {
    // A stored value below 0 is as spent as 0.
    curBaseInfo->lifeLeftTime = leftTime > 0 ? leftTime : rules::kLifeInterval;
    startRepeating(kLifeTimer, &GameTimers::Time_count_Life);
}

void GameTimers::startWheel(int leftTime) {
    // Another panel may start the wheel before this one was given a record; the session's is used
    // then.
    if (!curBaseInfo) curBaseInfo = &sessionOf(*this).baseInfo.get();
    curBaseInfo->wheelLeftTime = leftTime > 0 ? leftTime : rules::kWheelCooldown;
    startRepeating(kWheelTimer, &GameTimers::Time_count);
}

void GameTimers::Time_count_Life() {
    // Without a text to write to, the life countdown stands still as well.
    if (curBaseInfo->lifeLeftTime <= 0 || !lifeTxt) return;
    if (--curBaseInfo->lifeLeftTime == 0) {
        logOf(*this).info("<----------血量恢复+1");
        // Refilled before the life is handed out, so a save made on the way stores the full
        // interval. A tick at 1 reaches 0, gives the life and shows 600 s, never zero.
        curBaseInfo->lifeLeftTime = rules::kLifeInterval;
        if (recoverHPhandle) {
            recoverHPhandle();
        } else {
            // Before the lives panel has been opened its handler is not installed; the
            // life is still the player's.
            logOf(*this).info("恢复血量+1");
            rules::grantLives(*curBaseInfo, 1);
            saveBaseInfo(*curBaseInfo);
        }
    }
    lifeTxt->setText(Util::GetTime(curBaseInfo->lifeLeftTime));
}

void GameTimers::Time_count() {
    // The timer is not cancelled at zero: its later ticks stop here until startWheel() sets a new
    // value.
    if (curBaseInfo->wheelLeftTime <= 0 || !wheelTxt) return;
    if (--curBaseInfo->wheelLeftTime == 0) logOf(*this).info("转盘倒计时完成!");
    wheelTxt->setText(Util::GetTime(curBaseInfo->wheelLeftTime));
}

void GameTimers::restartIdleCountdown() {
    AD_COUNTDOWN = kIdleAdSeconds;
    startRepeating(kIdleTimer, &GameTimers::AdCountDown);
}

void GameTimers::update(float dt) {
    sinceResumeAd_ += dt;
    // Restarting by name also begins the current second anew, so the ad comes a full 180 s after
    // the last press.
    if (context().input && context().input->pressedThisFrame()) restartIdleCountdown();
}

void GameTimers::AdCountDown() {
    if (--AD_COUNTDOWN > 0) return;
    // Stopped while the ad is up, so no second one is asked for over it. Finishing the ad, closing
    // it or having the request refused each start the count again.
    context().timers->cancel(kIdleTimer);
    if (!adHelp) return;  // the next press starts it again
    const bool taken = adHelp->OnAdClick(life_.guard([this] {
        logOf(*this).info("广告播放完成,重新计时");
        restartIdleCountdown();
    }),
                                         life_.guard([this] {
                                             logOf(*this).info("广告关闭,重新计时");
                                             restartIdleCountdown();
                                         }));
    if (!taken) {
        logOf(*this).info("广告关闭,重新计时");
        restartIdleCountdown();
    }
}

void GameTimers::onApplicationPause(bool paused) {
    if (paused) {
        logOf(*this).info("<---------------------------------进入后台");
        return;
    }
    logOf(*this).info("<---------------------------------暂停恢复,进入前台,播放广告!");
    // The gap counter starts at its full 300 s, so the first return of a run may ask for an ad at
    // once. It counts play time, so a return after 200 s of play asks for nothing and does not
    // reset it.
    if (sinceResumeAd_ < kResumeAdGap) return;
    sinceResumeAd_ = 0.0;
    // The callback captures nothing of this object, so unlike the idle ad's it needs no life
    // guard.
    if (adHelp) adHelp->OnAdClick([] { sharedLog().info("广告播放完成"); }, nullptr);
}

void GameTimers::initMaxApplovin() {
    AdService* service = adHelp ? adHelp->service() : nullptr;
    if (!service) {
        logOf(*this).warning("Ca_GameController: no ad service to start");
        return;
    }
    // A second call drops the earlier listener first, so one ready event does not ask for two ads.
    if (unsubscribeSdk_) unsubscribeSdk_();
    // The listener, key and user id are all in place before initializeSdk(), so even an event
    // fired during that call is heard.
    const int id = service->onSdkInitialized.addListener(life_.guard([this] {
        if (adHelp) adHelp->OnAdClick([] { sharedLog().info("广告播放完成"); }, nullptr);
    }));
    unsubscribeSdk_ = [service, id] { service->onSdkInitialized.removeListener(id); };
    service->setSdkKey(sessionOf(*this).ApplovinSdkKey);
    service->setUserId(sessionOf(*this).ApplovinUserId);
    service->initializeSdk();
}

void GameTimers::registerAutomation(AutomationRegistry& registry) {
    registry.addDumpSection("timers", [this] {
        nlohmann::ordered_json running = nlohmann::ordered_json::array();
        // The dump may be taken when the component is in no scene; the timer list is then empty,
        // while the countdown values are still given.
        if (scene() && context().timers) {
            for (const auto& t : context().timers->running()) {
                running.push_back(
                    {{"name", t.name}, {"interval", t.interval}, {"nextIn", t.nextIn}, {"repeat", t.repeat}});
            }
        }
        const BaseInfo& info = record();
        return nlohmann::ordered_json{{"running", running},
                                      {"lifeLeftTime", info.lifeLeftTime},
                                      {"lifeTxt", lifeTxt ? lifeTxt->plainText() : ""},
                                      {"wheelLeftTime", info.wheelLeftTime},
                                      {"wheelTxt", wheelTxt ? wheelTxt->plainText() : ""},
                                      {"AD_COUNTDOWN", AD_COUNTDOWN}};
    });
    registry.addDumpSection("sync", [this] {
        const auto requests = sentRequests(networkOf(*this), USER_SYNC_PATH, queryName(USER_SYNC_PATH));
        return nlohmann::ordered_json{{"count", requests.size()}, {"requests", requests}};
    });
}

}  // namespace lollan
