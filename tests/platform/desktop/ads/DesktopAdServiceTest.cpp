// The desktop's simulated ad service on game time, with its real overlay and banner scenes.
#include "platform/desktop/ads/DesktopAdService.h"

#include <gtest/gtest.h>

#include "platform/core/Automation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/loader/SceneLoader.h"
#include "platform/core/widgets/Button.h"
#include "platform/core/widgets/Text.h"

namespace lollan {
namespace {

// Runs the service inside a real engine. Tests call make() themselves because the options are
// fixed at construction. Members are destroyed in reverse order, so the service goes before the
// loader, log and engine it was built with.
struct TestAds : ::testing::Test {
    ComponentRegistry registry;
    Engine engine;
    Log gameLog;
    std::unique_ptr<SceneLoader> loader;
    std::unique_ptr<DesktopAdService> ads;
    std::vector<std::string> events;

    void make(DesktopAdService::Options options = {}) {
        registerCoreComponents(registry);
        loader = std::make_unique<SceneLoader>(registry);
        engine.scene().createRoot("Canvas");
        ads = std::make_unique<DesktopAdService>(engine, gameLog, *loader,
                                                 std::filesystem::path(LOLLAN_ASSET_DIR) / "scenes/ads", options);
        // The listeners are attached before a test starts the SDK, so no event is missed. Each one
        // adds a short word to events, which lets a test compare the whole order as one list.
        ads->onSdkInitialized.addListener([this] { events.push_back("sdk"); });
        ads->onRewardedAdLoaded.addListener([this](const std::string&, const AdInfo&) { events.push_back("loaded"); });
        ads->onRewardedAdLoadFailed.addListener(
            [this](const std::string&, const AdErrorInfo&) { events.push_back("load failed"); });
        ads->onRewardedAdDisplayed.addListener(
            [this](const std::string&, const AdInfo&) { events.push_back("displayed"); });
        ads->onRewardedAdDisplayFailed.addListener(
            [this](const std::string&, const AdErrorInfo&, const AdInfo&) { events.push_back("display failed"); });
        ads->onRewardedAdReceivedReward.addListener(
            [this](const std::string&, const AdReward&, const AdInfo&) { events.push_back("reward"); });
        ads->onRewardedAdHidden.addListener([this](const std::string&, const AdInfo&) { events.push_back("hidden"); });
    }
    void seconds(double s) {
        // Sixty fixed steps count as a second. The 0.5 rounds to the nearest step, since a product
        // such as 1.1 * 60 may land just beside 66 and a plain cast could lose a frame.
        for (int i = 0, n = int(s * 60 + 0.5); i < n; ++i) engine.step(Engine::kFixedStep);
    }
    void startReady() {
        ads->initializeSdk();
        ads->loadRewardedAd("unit");
        // Long enough for the SDK start and the load together. The events of that phase are then
        // cleared, so tests see only what follows the show.
        seconds(1.6);
        events.clear();
    }
    Node* overlay() { return engine.scene().findRoot("TestAd"); }
    std::string status() { return overlay()->findDescendant("Status")->getComponent<Text>()->plainText(); }
};

TEST_F(TestAds, AnAdIsReadyASecondAfterTheSdkIsUpAndNotBefore) {
    make();
    ads->loadRewardedAd("unit");  // asked before the SDK starts: it waits for it
    ads->initializeSdk();
    // The ad becomes ready between 1.4 s and 1.6 s, a span that covers the SDK start as well as
    // the load that waited for it.
    seconds(1.4);
    EXPECT_FALSE(ads->isRewardedAdReady("unit"));
    seconds(0.2);
    EXPECT_TRUE(ads->isRewardedAdReady("unit"));
    // Readiness belongs to the unit that was loaded, not to the service as a whole.
    EXPECT_FALSE(ads->isRewardedAdReady("another unit"));
    EXPECT_EQ(events, (std::vector<std::string>{"sdk", "loaded"}));
}

TEST_F(TestAds, WatchedToTheEndItRewardsThenHidesWhenClosed) {
    make();
    startReady();
    ads->showRewardedAd("unit");
    ASSERT_TRUE(overlay()->activeInHierarchy());
    EXPECT_EQ(engine.scene().roots().back(), overlay()) << "above everything";
    Node* hit = engine.input().raycast({360, 640});
    ASSERT_NE(hit, nullptr);
    // A hit on the overlay or on anything inside it will do; either way the tap does not reach the
    // game.
    EXPECT_TRUE(hit == overlay() || hit->isDescendantOf(overlay())) << "the game below takes no taps";
    EXPECT_EQ(overlay()->findDescendant("Title")->getComponent<Text>()->plainText(), "Test ad \u2014 no advertiser");
    EXPECT_EQ(status(), "Reward in 5 s");
    seconds(4);
    EXPECT_EQ(status(), "Reward in 1 s");
    EXPECT_EQ(events, std::vector<std::string>{"displayed"});
    // This completes the 5 s countdown. The reward comes at that point and not at closing, so
    // "hidden" is still absent from the list.
    seconds(1);
    EXPECT_EQ(events, (std::vector<std::string>{"displayed", "reward"}));
    EXPECT_TRUE(overlay()->activeSelf()) << "it stays until closed";
    overlay()->findDescendant("Close")->getComponent<Button>()->click();
    EXPECT_EQ(events, (std::vector<std::string>{"displayed", "reward", "hidden"}));
    EXPECT_FALSE(overlay()->activeSelf());
    // Showing uses the ad up, so another loadRewardedAd() is needed before the next show.
    EXPECT_FALSE(ads->isRewardedAdReady("unit")) << "each ad is shown once";
}

TEST_F(TestAds, ClosedAtOnceItOnlyHides) {
    make();
    startReady();
    ads->showRewardedAd("unit");
    seconds(0.1);
    overlay()->findDescendant("Close")->getComponent<Button>()->click();
    // Runs well past the 5 s countdown to prove that closing stopped it and no late reward
    // arrives.
    seconds(10);
    EXPECT_EQ(events, (std::vector<std::string>{"displayed", "hidden"}));
}

TEST_F(TestAds, ScriptCommandsAnswerTheShowingAd) {
    make();
    startReady();
    // The least a command needs: the scene and a way to run frames. The pointer methods stay
    // empty, as the commands used here get their results without them.
    struct Driver : AutomationDriver {
        Engine* e;
        Scene& scene() override { return e->scene(); }
        void runFrames(int n) override {
            for (int i = 0; i < n; ++i) e->step(Engine::kFixedStep);
        }
        void press(Vec2) override {}
        void moveTo(Vec2) override {}
        void release(Vec2) override {}
    } driver;
    driver.e = &engine;
    AutomationRegistry registry;
    // The overlay is still hidden at this point, so the search passes true to take in inactive
    // nodes as well.
    for (auto* p : overlay()->getComponentsInChildren<IAutomationProvider>(true)) p->registerAutomation(registry);
    const auto* ad = registry.command("ad");
    ASSERT_NE(ad, nullptr);
    EXPECT_THROW((*ad)("finish", driver), AutomationError) << "no ad is showing";

    ads->showRewardedAd("unit");
    (*ad)("finish", driver);
    // One command brings both the reward and the closing; the test itself neither steps the engine
    // nor clicks.
    EXPECT_EQ(events, (std::vector<std::string>{"displayed", "reward", "hidden"}));

    ads->loadRewardedAd("unit");
    // Shorter than the first wait, because the SDK is already up and only the load takes time.
    seconds(1.1);
    events.clear();
    ads->showRewardedAd("unit");
    // An unknown word throws and leaves the ad showing, so the "fail" that follows still has an ad
    // to act on.
    EXPECT_THROW((*ad)("later", driver), AutomationError);
    (*ad)("fail", driver);
    // This failure comes after the ad was displayed, and it ends the ad with neither a reward nor
    // "hidden".
    EXPECT_EQ(events, (std::vector<std::string>{"displayed", "display failed"}));
    EXPECT_FALSE(overlay()->activeSelf());
}

TEST_F(TestAds, FailuresSwitchedOnInTheSettings) {
    DesktopAdService::Options o;
    o.failLoads = true;
    make(o);
    ads->initializeSdk();
    ads->loadRewardedAd("unit");
    seconds(2);
    // A failed load arrives as an event of its own, and the 2 s are more than a successful load
    // would have needed.
    EXPECT_EQ(events, (std::vector<std::string>{"sdk", "load failed"}));
    EXPECT_FALSE(ads->isRewardedAdReady("unit"));
}

TEST_F(TestAds, ADisplayFailureShowsNothing) {
    DesktopAdService::Options o;
    o.failDisplay = true;
    make(o);
    startReady();
    ads->showRewardedAd("unit");
    // The failure is reported within the show call, before any frame has run, and without a
    // "displayed" ahead of it.
    EXPECT_EQ(events, std::vector<std::string>{"display failed"});
    EXPECT_FALSE(overlay()->activeSelf());
}

TEST_F(TestAds, TheBannerIsALabelledStripAtTheBottomCentre) {
    make();
    ads->createBanner("banner", BannerPosition::BottomCenter);
    ads->setBannerBackgroundColor("banner", Color::clear());
    Node* banner = engine.scene().findRoot("TestBanner");
    ASSERT_NE(banner, nullptr);
    // Creating the banner does not show it; it stays inactive until showBanner().
    EXPECT_FALSE(banner->activeSelf());
    ads->showBanner("banner");
    EXPECT_TRUE(banner->activeSelf());
    const auto corners = banner->screenCorners();
    EXPECT_NEAR(corners[0].y, 0, 0.5) << "on the bottom edge";
    // Corners 0 and 2 lie diagonally opposite, so the mean of their x values is the middle of the
    // strip.
    EXPECT_NEAR((corners[0].x + corners[2].x) / 2, 360, 0.5) << "centred";
    // The label has to be there even though the background was made transparent above.
    EXPECT_NE(banner->findDescendant("Label")->getComponent<Text>()->plainText().find("no advertiser"),
              std::string::npos);
    ads->hideBanner("banner");
    EXPECT_FALSE(banner->activeSelf());
}

}  // namespace
}  // namespace lollan
