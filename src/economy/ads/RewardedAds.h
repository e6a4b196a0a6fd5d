#pragma once
// RewardedAds: the single entry for rewarded ads, and the banner. One component in the
// scene ("/Canvas/Ca_AdsHelp"), shared by every panel through a scene reference:
//     f.component("adHelp", &Panel::adHelp);  // in the panel's field list
//     adHelp->OnAdClick([this] { ...grant... }, [this] { ...closed... });
//
// OnAdClick decides whether an ad is due at all. For a VIP player, in test mode or with
// ads off (isShowAD false, --no-ads) no ad is shown: finishBack runs at once and the
// result is true. Otherwise the ad is shown only if one is ready: then music goes off,
// the actions are kept and the result is true; with none ready (or while another ad is
// showing) nothing happens and the result is false. Of a shown ad, finishBack runs when
// it grants its reward (watched to the end), closeBack when it closes; each runs at most
// once, and a display failure runs neither. After the ad the music is as it was before.
//
// The component keeps one rewarded ad loading: at start, after every ad, after a display
// failure, and after a failed load with a back-off of 2, 4, 8, 16, 32, then 64 seconds
// (game time) for every further failure; a good load resets it. The banner sits at the
// bottom centre, hidden; ShowBannerAd / HideBannerAd do nothing while ads are off.
//
// OnAdTap is OnAdClick for a button the player pressed for a video: with no ad ready,
// and when a shown ad fails to display, the toast says so at once (kNoVideo), so no tap
// is swallowed in silence. The ads the game starts by itself stay quiet.
//
// Script dump section "ads": ready, showing, requests, shown, retryAttempt, nextRetryIn.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Automation.h"
#include "platform/core/LifeToken.h"
#include "platform/core/scene/Component.h"
#include "platform/services/ads/AdService.h"

namespace lollan {

class ComponentRegistry;

class RewardedAds : public ComponentBase<RewardedAds>, public IAutomationProvider {
public:
    using Action = std::function<void()>;

    Action exitBack;   // finishBack of the ad showing
    Action closeBack;  // _closeBack of the ad showing
    std::string adUnitId;
    std::string bannerAdUnitId;
    int retryAttempt = 0;

    explicit RewardedAds(AdService* service = nullptr);
    // A copy is configuration only: not subscribed, nothing showing.
    RewardedAds(const RewardedAds& other);
    ~RewardedAds() override;

    static constexpr const char* kNoVideo = "No video right now — try again in a moment";

    bool OnAdClick(Action finishBack, Action _closeBack);
    bool OnAdTap(Action finishBack, Action _closeBack);
    // Takes the ad unit ids from the session (read once, here) and starts the ads.
    void initApplovin();
    void LoadRewardedAd();
    void InitializeBannerAds();
    void ShowBannerAd(bool isNextAd);
    void HideBannerAd();

    AdService* service() const { return service_; }
    bool adShowing() const { return showing_; }
    int requests() const { return requests_; }
    int shown() const { return shown_; }
    // Seconds of the pending retry after a failed load; 0 when none is pending.
    double retryDelay() const { return retryDelay_; }

    void start() override { initApplovin(); }
    void registerAutomation(AutomationRegistry& registry) override;

private:
    void unsubscribe();
    void restoreMusic();
    void adOver();
    void sayNoVideo();

    AdService* service_ = nullptr;
    std::vector<std::function<void()>> unsubscribers_;
    bool showing_ = false;
    bool tapped_ = false;   // the ad showing is one the player asked for
    bool tapping_ = false;  // inside OnAdTap
    bool musicWasOn_ = true;
    int requests_ = 0;
    int shown_ = 0;
    double retryDelay_ = 0.0;
    LifeToken life_;
};

// Scene files name it "Ca_AdsHelp"; every one made talks to `service`, which must
// outlive the scene.
void registerAdsComponents(ComponentRegistry& registry, AdService& service);

}  // namespace lollan
