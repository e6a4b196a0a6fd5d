/*
 * Connects callers who want a reward with the ad service. initApplovin copies the ad unit ids,
 * subscribes to the service's signals and asks for the first ad. OnAdClick then either pays out at
 * once or hands a loaded ad to the service and returns, and the signal handlers finish the work
 * later. The stored actions and showing_ describe the one ad in progress, so they are set before
 * the service is told to show it. Closing and display failure both ask for the next ad and end in
 * adOver.
 */
#include "economy/ads/RewardedAds.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/loader/ComponentRegistry.h"
#include "platform/core/scene/Scene.h"
#include "platform/core/scene/SceneContext.h"
#include "platform/core/time/TimerService.h"
#include "state/Session.h"
#include "ui/SoundManager.h"
#include "ui/toast/Toast.h"

namespace lollan {
namespace {

constexpr const char* kRetryTimer = "Ca_AdsHelp_retry_load";

// Pairs a listener with the closure that removes it. The closure keeps a reference to the signal,
// so the signal's owner has to live until unsubscribe() has run.
template <class SignalT, class Fn>
void subscribe(SignalT& signal, Fn fn, std::vector<std::function<void()>>& out) {
    const int id = signal.addListener(std::move(fn));
    out.push_back([&signal, id] { signal.removeListener(id); });
}

// Runs a stored action once: it is cleared before it runs, so nothing grants twice.
void runOnce(RewardedAds::Action& action) {
    auto taken = std::move(action);
    // A moved-from std::function has an unspecified value, so it is nulled explicitly rather than
    // trusted to be empty.
    action = nullptr;
    if (taken) taken();
}

}  // namespace

RewardedAds::RewardedAds(AdService* service) : service_(service) {}

// The unsubscribers are left out on purpose: their closures hold the original's listener ids, and
// a copy running them would cut the original off. Actions, counters and flags start at their
// defaults.
RewardedAds::RewardedAds(const RewardedAds& o)
    : ComponentBase<RewardedAds>(o),
      IAutomationProvider(o),
      adUnitId(o.adUnitId),
      bannerAdUnitId(o.bannerAdUnitId),
      service_(o.service_) {}

RewardedAds::~RewardedAds() { unsubscribe(); }

void RewardedAds::unsubscribe() {
    for (auto& off : unsubscribers_) off();
    unsubscribers_.clear();
}

void RewardedAds::initApplovin() {
    if (Session* session = findSession(*this)) {
        adUnitId = session->ApplovinRewardUnitId;
        bannerAdUnitId = session->ApplovinBannerUnitId;
    }
    // The ids are already stored at this point, but without a service nothing is subscribed, and
    // OnAdClick answers false unless ads are skipped for this player.
    if (!service_) {
        logOf(*this).error("Ca_AdsHelp: no ad service; rewarded ads are never ready");
        return;
    }
    // Makes a second call harmless. With two sets of listeners a single failed load would raise
    // retryAttempt by two and skip a step of the back-off.
    unsubscribe();
    AdService& s = *service_;
    subscribe(
        s.onRewardedAdLoaded, [this](const std::string&, const AdInfo&) { retryAttempt = 0; }, unsubscribers_);
    subscribe(
        s.onRewardedAdLoadFailed,
        [this](const std::string&, const AdErrorInfo& error) {
            ++retryAttempt;
            logOf(*this).info("失败重新尝试的次数:" + std::to_string(retryAttempt));
            if (!error.message.empty()) logOf(*this).debug("ad load failed: " + error.message);
            // The exponent stops at 6, so the third failure in a row waits 2^3 = 8 seconds and the
            // ninth still waits 64.
            retryDelay_ = std::pow(2.0, std::min(6, retryAttempt));
            if (scene() && context().timers) {
                context().timers->startOnce(kRetryTimer, retryDelay_, life_.guard([this] {
                    // Cleared before loading, so retryDelay() reports nothing pending once the
                    // timer has fired.
                    retryDelay_ = 0.0;
                    LoadRewardedAd();
                }));
            }
        },
        unsubscribers_);
    subscribe(
        s.onRewardedAdDisplayed, [](const std::string&, const AdInfo&) {}, unsubscribers_);
    subscribe(
        s.onRewardedAdDisplayFailed,
        [this](const std::string&, const AdErrorInfo& error, const AdInfo&) {
            logOf(*this).warning("rewarded ad could not be shown: " + error.message);
            // tapped_ has to be read before adOver() below resets it.
            if (tapped_) sayNoVideo();
            LoadRewardedAd();
            // Neither action runs; the music still comes back.
            exitBack = nullptr;
            closeBack = nullptr;
            adOver();
        },
        unsubscribers_);
    subscribe(
        s.onRewardedAdClicked, [](const std::string&, const AdInfo&) {}, unsubscribers_);
    subscribe(
        s.onRewardedAdRevenuePaid, [](const std::string&, const AdInfo&) {}, unsubscribers_);
    subscribe(
        s.onRewardedAdHidden,
        [this](const std::string&, const AdInfo&) {
            LoadRewardedAd();
            logOf(*this).info("<-------广告关闭成功!!!!!");
            exitBack = nullptr;  // an ad closed before its reward grants nothing later
            // showing_ is still true while this action runs, so an ad requested from inside it is
            // refused.
            runOnce(closeBack);
            adOver();
        },
        unsubscribers_);
    subscribe(
        s.onRewardedAdReceivedReward,
        [this](const std::string&, const AdReward& reward, const AdInfo&) {
            logOf(*this).info("<-------获得奖励回调!rewardId:" + reward.label +
                              ",rewardAmount:" + std::to_string(reward.amount));
            // Only the reward is settled here. The ad counts as showing until the hidden signal
            // arrives, which is why adOver() is not called.
            runOnce(exitBack);
            restoreMusic();
        },
        unsubscribers_);
    LoadRewardedAd();
    InitializeBannerAds();
}

void RewardedAds::LoadRewardedAd() {
    if (service_) service_->loadRewardedAd(adUnitId);
}

void RewardedAds::InitializeBannerAds() {
    if (!service_) return;
    service_->createBanner(bannerAdUnitId, BannerPosition::BottomCenter);
    service_->setBannerBackgroundColor(bannerAdUnitId, Color::clear());
}

bool RewardedAds::OnAdTap(Action finishBack, Action _closeBack) {
    // Set before the ad starts: a service may report the display failure at once.
    tapping_ = true;
    // If the display fails inside this call, the failure handler has already shown the toast and
    // the result is still true, so the toast below does not repeat it.
    const bool taken = OnAdClick(std::move(finishBack), std::move(_closeBack));
    tapping_ = false;
    if (!taken) sayNoVideo();
    return taken;
}

void RewardedAds::sayNoVideo() {
    logOf(*this).info("Ca_AdsHelp: no video to show for the tap");
    if (Toast* tips = scene() ? scene()->findComponent<Toast>() : nullptr) tips->showTips(kNoVideo, false);
}

bool RewardedAds::OnAdClick(Action finishBack, Action _closeBack) {
    // Counts every request, including those paid out without an ad and those refused; shown_
    // counts only the ads handed to the service.
    ++requests_;
    if (sessionOf(*this).isVIP || sessionOf(*this).isTestMode || !sessionOf(*this).isShowAD) {
        if (finishBack) finishBack();
        return true;
    }
    // The running ad keeps its own actions: a second request (the idle or foreground
    // ad) must not take its reward.
    if (showing_) return false;
    if (!service_ || !service_->isRewardedAdReady(adUnitId)) return false;
    exitBack = std::move(finishBack);
    closeBack = std::move(_closeBack);
    SoundManager* sound = soundOf(*this);
    // Remembered before the music is switched off, since restoreMusic() relies on it. Without a
    // sound manager it is simply true.
    musicWasOn_ = sound ? sound->IsMusicOn : true;
    if (sound) sound->SetSoundTypeOnOff(SoundManager::SoundType::Music, false);
    // State is complete before showRewardedAd, because a failure reported from within that call
    // clears it again; setting it afterwards would leave showing_ stuck at true.
    showing_ = true;
    // Copied because tapping_ is already false again when a failure arrives after OnAdTap has
    // returned.
    tapped_ = tapping_;
    ++shown_;
    service_->showRewardedAd(adUnitId);
    return true;
}

void RewardedAds::restoreMusic() {
    SoundManager* sound = soundOf(*this);
    // Runs after the reward and again after closing. The second run changes nothing if the music
    // is already on, and a player who had it off keeps it off.
    if (sound && musicWasOn_ && !sound->IsMusicOn) sound->SetSoundTypeOnOff(SoundManager::SoundType::Music, true);
}

void RewardedAds::adOver() {
    showing_ = false;
    tapped_ = false;
    restoreMusic();
}

void RewardedAds::ShowBannerAd(bool /*isNextAd*/) {
    if (sessionOf(*this).isShowAD && service_) service_->showBanner(bannerAdUnitId);
}

void RewardedAds::HideBannerAd() {
    if (sessionOf(*this).isShowAD && service_) service_->hideBanner(bannerAdUnitId);
}

void RewardedAds::registerAutomation(AutomationRegistry& registry) {
    registry.addDumpSection("ads", [this] {
        return nlohmann::ordered_json{{"ready", service_ && service_->isRewardedAdReady(adUnitId)},
                                      {"showing", showing_},
                                      {"requests", requests_},
                                      {"shown", shown_},
                                      {"retryAttempt", retryAttempt},
                                      {"nextRetryIn", retryDelay_}};
    });
}

void registerAdsComponents(ComponentRegistry& registry, AdService& service) {
    // The factory keeps a reference to the service and passes it to each component it makes.
    registry.add("Ca_AdsHelp", [&service] { return std::make_unique<RewardedAds>(&service); });
}

}  // namespace lollan
