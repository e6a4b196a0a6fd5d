#pragma once
// The ad service of tests: says an ad is ready when told, answers loads from a queue,
// and leaves a shown ad showing until the test ends it (or plays the next queued
// outcome at once). Counts every call.
#include <deque>
#include <vector>

#include "platform/services/ads/AdService.h"

namespace lollan {

class ScriptedAdService final : public AdService {
public:
    enum class Outcome { Watched, ClosedEarly, DisplayFailed };
    enum class LoadOutcome { Loaded, Failed };

    bool ready = true;
    // Played by each load as it is asked for; none queued: the load stays pending.
    std::deque<LoadOutcome> loadOutcomes;
    // Played by each show at once; none queued: the ad stays on until finish()/close()/failDisplay().
    std::deque<Outcome> showOutcomes;

    int sdkInitializations = 0;
    int loads = 0;
    int shows = 0;
    bool showing = false;
    std::string sdkKey, userId;
    std::vector<std::string> bannerCalls;  // "create", "color", "show", "hide" in order
    Color bannerColor;

    void setSdkKey(const std::string& key) override { sdkKey = key; }
    void setUserId(const std::string& id) override { userId = id; }
    void initializeSdk() override { ++sdkInitializations; }
    // The SDK reporting that it is up.
    void finishSdkStart() { onSdkInitialized.invoke(); }

    void loadRewardedAd(const std::string& unit) override {
        ++loads;
        if (loadOutcomes.empty()) return;
        const LoadOutcome o = loadOutcomes.front();
        loadOutcomes.pop_front();
        if (o == LoadOutcome::Loaded) {
            ready = true;
            onRewardedAdLoaded.invoke(unit, info(unit));
        } else {
            onRewardedAdLoadFailed.invoke(unit, AdErrorInfo{204, "no fill"});
        }
    }
    bool isRewardedAdReady(const std::string&) const override { return ready && !showing; }
    void showRewardedAd(const std::string& unit) override {
        ++shows;
        unit_ = unit;
        showing = true;
        ready = false;
        onRewardedAdDisplayed.invoke(unit, info(unit));
        if (showOutcomes.empty()) return;
        const Outcome o = showOutcomes.front();
        showOutcomes.pop_front();
        if (o == Outcome::Watched) finish();
        else if (o == Outcome::ClosedEarly) close();
        else failDisplay();
    }

    // Ends the showing ad: watched to the end, closed early, or never displayed.
    void finish() {
        onRewardedAdReceivedReward.invoke(unit_, AdReward{"coins", 1}, info(unit_));
        close();
    }
    void close() {
        showing = false;
        onRewardedAdHidden.invoke(unit_, info(unit_));
    }
    void failDisplay() {
        showing = false;
        onRewardedAdDisplayFailed.invoke(unit_, AdErrorInfo{-1, "display failed"}, info(unit_));
    }

    void createBanner(const std::string&, BannerPosition) override { bannerCalls.push_back("create"); }
    void setBannerBackgroundColor(const std::string&, const Color& c) override {
        bannerCalls.push_back("color");
        bannerColor = c;
    }
    void showBanner(const std::string&) override { bannerCalls.push_back("show"); }
    void hideBanner(const std::string&) override { bannerCalls.push_back("hide"); }

private:
    static AdInfo info(const std::string& unit) { return AdInfo{unit, "Scripted", "", 0.0}; }
    std::string unit_;
};

}  // namespace lollan
