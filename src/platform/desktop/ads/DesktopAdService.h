#pragma once
// The ad service on the desktop: an honest simulation, on game time, with no
// advertiser behind it and nothing tracked.
//
// - The SDK is up `sdkStartSeconds` after initializeSdk(); loads asked for before
//   that wait for it, as they do with the real SDK.
// - A load makes an ad ready `readySeconds` later (or fails, with "failLoads").
// - Showing one puts a full-screen overlay above everything, which takes every tap:
//   "Test ad — no advertiser", a countdown of `adSeconds` and a close button that
//   works at once. Watched to the end it sends reward-received (the overlay then
//   says so) and, once closed, hidden; closed early it sends hidden only. With
//   "failDisplay" a show sends display-failed instead.
// - The banner is a labelled strip at the bottom centre, hidden until shown.
//
// The overlay and the banner are scene files (scenes/ads/TestAd.json and
// TestBanner.json below the asset folder), added as roots of the running scene the
// first time the service is used. The overlay's root answers the script commands
// {"ad":"finish"} (watch to the end), {"ad":"close"} (close early) and {"ad":"fail"}
// (the showing ad fails).
#include <filesystem>
#include <string>

#include "platform/core/LifeToken.h"
#include "platform/core/scene/NodeRef.h"
#include "platform/services/ads/AdService.h"

namespace lollan {

class Engine;
class Log;
class SceneLoader;

class DesktopAdService final : public AdService {
public:
    struct Options {
        double sdkStartSeconds = 0.5;
        double readySeconds = 1.0;
        int adSeconds = 5;
        bool failLoads = false;
        bool failDisplay = false;
    };

    // `engine` and `loader` must outlive the service's use; the service itself may
    // outlive the scene (it then does nothing visible).
    DesktopAdService(Engine& engine, Log& log, SceneLoader& loader, std::filesystem::path sceneDir, Options options);

    void setSdkKey(const std::string& key) override { sdkKeySet_ = !key.empty(); }
    void setUserId(const std::string&) override {}
    void initializeSdk() override;

    void loadRewardedAd(const std::string& adUnitId) override;
    bool isRewardedAdReady(const std::string& adUnitId) const override;
    void showRewardedAd(const std::string& adUnitId) override;

    void createBanner(const std::string& adUnitId, BannerPosition position) override;
    void setBannerBackgroundColor(const std::string& adUnitId, const Color& color) override;
    void showBanner(const std::string& adUnitId) override;
    void hideBanner(const std::string& adUnitId) override;

    // What the overlay's buttons and the script commands do; false when no ad shows.
    bool finishShowing();
    bool closeShowing();
    bool failShowing();

    bool showing() const { return showing_; }
    int secondsLeft() const { return secondsLeft_; }
    const Options& options() const { return options_; }

private:
    void ensureScene();
    void startLoad();
    void tick();
    void setTexts();
    void hideOverlay();
    AdInfo info() const;

    Engine& engine_;
    Log& log_;
    SceneLoader& loader_;
    std::filesystem::path sceneDir_;
    Options options_;
    NodeRef overlay_;
    NodeRef banner_;
    bool sceneTried_ = false;
    bool sdkKeySet_ = false;
    bool sdkStarting_ = false;
    bool sdkUp_ = false;
    bool loadWaiting_ = false;  // asked for before the SDK was up
    bool loading_ = false;
    bool ready_ = false;
    bool showing_ = false;
    bool rewarded_ = false;
    int secondsLeft_ = 0;
    std::string unit_;
    std::string bannerUnit_;
    LifeToken life_;  // timers and buttons may outlive the service
};

}  // namespace lollan
