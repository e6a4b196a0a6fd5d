#pragma once
// The outside ad service, as the game uses it: SDK start, one rewarded ad unit and a
// banner. Game code reaches it only through RewardedAds (src/economy/ads), which is
// given the service when the app registers it.
//
// Every event fires on the main thread, during a frame or inside the call that caused
// it. A shown rewarded ad ends with the reward-received event (only when it was watched
// to the end) and then the hidden event, or with the display-failed event alone.
//
// Backends: DesktopAdService (an honest on-screen simulation on game time) and
// ScriptedAdService (tests: a ready flag and queues of outcomes).
#include <string>

#include "platform/core/scene/Color.h"
#include "platform/core/scene/Signal.h"

namespace lollan {

// The service's description of an ad; its values are the service's own business.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string networkName;
    std::string placement;
    double revenue = 0.0;
};

struct AdErrorInfo {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

enum class BannerPosition { BottomCenter };

class AdService {
public:
    virtual ~AdService() = default;

    // --- SDK start ---
    virtual void setSdkKey(const std::string& key) = 0;
    virtual void setUserId(const std::string& userId) = 0;
    virtual void initializeSdk() = 0;
    Signal<> onSdkInitialized;

    // --- rewarded ads ---
    virtual void loadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool isRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void showRewardedAd(const std::string& adUnitId) = 0;

    Signal<const std::string&, const AdInfo&> onRewardedAdLoaded;
    Signal<const std::string&, const AdErrorInfo&> onRewardedAdLoadFailed;
    Signal<const std::string&, const AdInfo&> onRewardedAdDisplayed;
    Signal<const std::string&, const AdErrorInfo&, const AdInfo&> onRewardedAdDisplayFailed;
    Signal<const std::string&, const AdInfo&> onRewardedAdClicked;
    Signal<const std::string&, const AdInfo&> onRewardedAdRevenuePaid;
    Signal<const std::string&, const AdInfo&> onRewardedAdHidden;
    Signal<const std::string&, const AdReward&, const AdInfo&> onRewardedAdReceivedReward;

    // --- banner: created hidden ---
    virtual void createBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void setBannerBackgroundColor(const std::string& adUnitId, const Color& color) = 0;
    virtual void showBanner(const std::string& adUnitId) = 0;
    virtual void hideBanner(const std::string& adUnitId) = 0;
};

}  // namespace lollan
