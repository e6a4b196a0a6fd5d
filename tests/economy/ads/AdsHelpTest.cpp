// The one entry for rewarded ads against a scripted ad service: who gets what when,
// the load back-off, the banner and the music.
#include <gtest/gtest.h>

#include "economy/ads/RewardedAds.h"
#include "platform/core/Log.h"
#include "platform/services/ads/ScriptedAdService.h"
#include "ui/ShellFixture.h"

namespace lollan {
namespace {

using Outcome = ScriptedAdService::LoadOutcome;

struct Ads : testing::ShellFixture {
    ScriptedAdService ads;
    RewardedAds* help = nullptr;
    std::vector<std::string> ran;

    Ads() {
        // Set before the component is added, because the component loads its first ad at start and
        // takes its outcome from this list.
        ads.loadOutcomes = {Outcome::Loaded};
        help = canvas->createChild("Ca_AdsHelp")->addComponent<RewardedAds>(&ads);
    }
    // The component holds a pointer to ads, and ads is destroyed before the base fixture is.
    // Destroying the canvas and flushing the scene here makes the component go while the service
    // still exists.
    ~Ads() override {
        session.isShowAD = true;
        session.isVIP = false;
        session.isTestMode = false;
        canvas->destroy();
        engine.scene().flush();
    }
    // Passes on whether the request was accepted and records which action ran for whom, so a test
    // can tell whose actions an ad's events reached.
    bool ask(const std::string& who) {
        return help->OnAdClick([this, who] { ran.push_back(who + " reward"); },
                               [this, who] { ran.push_back(who + " closed"); });
    }
};

TEST_F(Ads, AWatchedAdRunsBothActionsOnceAndAnEarlyCloseOnlyTheCloseAction) {
    EXPECT_EQ(ads.loads, 1) << "an ad is loaded at start";
    ASSERT_TRUE(ask("watched"));
    EXPECT_EQ(ads.shows, 1);
    ads.finish();
    EXPECT_EQ(ran, (std::vector<std::string>{"watched reward", "watched closed"}));
    EXPECT_EQ(ads.loads, 2) << "the next ad is loaded when one closes";
    // The same events once more grant nothing: the actions went with their ad.
    ads.onRewardedAdReceivedReward.invoke("", AdReward{}, AdInfo{});
    ads.onRewardedAdHidden.invoke("", AdInfo{});
    EXPECT_EQ(ran.size(), 2u);

    ran.clear();
    // The list held one load outcome and the first ad used it, so the second ad is made ready by
    // hand.
    ads.ready = true;
    ASSERT_TRUE(ask("early"));
    ads.close();
    EXPECT_EQ(ran, std::vector<std::string>{"early closed"});
}

TEST_F(Ads, ARequestWhileAnAdShowsIsRefusedAndTakesNothingFromIt) {
    ASSERT_TRUE(ask("level"));
    // Refusal must come before the new actions are stored. Overwriting them would pay the
    // foreground request for the level's ad.
    EXPECT_FALSE(ask("foreground")) << "the foreground or idle ad must not steal this one";
    EXPECT_FALSE(ask("idle"));
    EXPECT_EQ(ads.shows, 1);
    ads.finish();
    EXPECT_EQ(ran, (std::vector<std::string>{"level reward", "level closed"}));
}

TEST_F(Ads, WithNoAdReadyNothingHappensAndNothingIsKept) {
    ads.ready = false;
    EXPECT_FALSE(ask("none"));
    EXPECT_EQ(ads.shows, 0);
    // Actions left behind by a refused request could run on the events of a later ad.
    EXPECT_EQ(help->exitBack, nullptr);
    EXPECT_EQ(help->closeBack, nullptr);
    EXPECT_TRUE(ran.empty());
}

TEST_F(Ads, VipTestModeOrAdsOffGrantAtOnceWithoutAnAdOrABanner) {
    // Pointers to the flags let the loop turn on one switch at a time, which proves that each is
    // enough by itself.
    bool* switches[] = {&session.isVIP, &session.isTestMode};
    for (bool* on : switches) {
        *on = true;
        ran.clear();
        EXPECT_TRUE(ask("free"));
        EXPECT_EQ(ran, std::vector<std::string>{"free reward"}) << "no close action without an ad";
        *on = false;
    }
    session.isShowAD = false;
    ran.clear();
    EXPECT_TRUE(ask("off"));
    EXPECT_EQ(ran, std::vector<std::string>{"off reward"});
    // With ads off neither call reaches the service. The two recorded calls come from setting up
    // the banner, which happens in any case.
    help->ShowBannerAd(false);
    help->HideBannerAd();
    EXPECT_EQ(ads.shows, 0);
    EXPECT_EQ(ads.bannerCalls, (std::vector<std::string>{"create", "color"}));
    EXPECT_EQ(ads.bannerColor, Color::clear());

    session.isShowAD = true;
    help->ShowBannerAd(false);
    help->HideBannerAd();
    EXPECT_EQ(ads.bannerCalls, (std::vector<std::string>{"create", "color", "show", "hide"}));
}

TEST_F(Ads, AFailedDisplayRunsNoActionLoadsAgainAndBringsTheMusicBack) {
    sound->PlayMusic("Gaming");
    ads.showOutcomes = {ScriptedAdService::Outcome::DisplayFailed};
    // True means that the request was accepted, not that an ad was seen: the display fails after
    // that. The failure must also clear the showing state, or later requests would be refused.
    EXPECT_TRUE(ask("broken"));
    EXPECT_TRUE(ran.empty());
    EXPECT_FALSE(help->adShowing());
    EXPECT_EQ(ads.loads, 2);
    EXPECT_TRUE(sound->IsMusicOn);
}

TEST_F(Ads, MusicIsOffDuringTheAdAndAfterwardsAsItWasBefore) {
    sound->PlayMusic("Gaming");
    ASSERT_TRUE(ask("on"));
    EXPECT_FALSE(sound->IsMusicOn);
    // The looping source is gone during the ad and is made anew afterwards, so the id is checked
    // as well as the switch.
    EXPECT_TRUE(sound->loopingAudioSources.empty());
    ads.finish();
    EXPECT_TRUE(sound->IsMusicOn);
    ASSERT_EQ(sound->loopingAudioSources.size(), 1u);
    EXPECT_EQ(sound->loopingAudioSources[0].soundInfo.id, "Gaming");

    // The player had switched the music off: it stays off.
    sound->SetSoundTypeOnOff(SoundManager::SoundType::Music, false);
    ads.ready = true;
    ASSERT_TRUE(ask("off"));
    ads.close();
    EXPECT_FALSE(sound->IsMusicOn);
}

TEST_F(Ads, FailedLoadsRetryAfterTwoFourAndUpToSixtyFourSecondsThenAGoodLoadResets) {
    // The fixture's component has already loaded its ad with success. It is replaced by a new one
    // whose first eight loads fail, so the waits are measured from the first failure.
    canvas->destroy();
    engine.scene().flush();
    canvas = engine.scene().createRoot("Canvas");
    ads.loads = 0;
    ads.loadOutcomes.assign(8, Outcome::Failed);
    ads.loadOutcomes.push_back(Outcome::Loaded);
    LogCapture log;
    help = canvas->createChild("Ca_AdsHelp")->addComponent<RewardedAds>(&ads);
    std::vector<double> waits;
    int loads = ads.loads;
    int frames = 0;
    // Nine loads are the first one and eight retries. The waits add up to 254 seconds, so the
    // limit of 400 seconds of frames leaves room and still ends the loop if the retries stop.
    while (ads.loads < 9 && frames < 60 * 400) {
        step();
        ++frames;
        if (ads.loads != loads) {
            waits.push_back(frames / 60.0);
            frames = 0;
            loads = ads.loads;
        }
    }
    ASSERT_EQ(waits.size(), 8u);
    const double expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
    // The wait before retry n is 2 to the power n, with n held at 6: the third waits 8 seconds,
    // the sixth and later ones 64. The tolerance is a little more than one frame of 1/60 second.
    for (std::size_t i = 0; i < waits.size(); ++i) EXPECT_NEAR(waits[i], expected[i], 0.02) << "retry " << i + 1;
    EXPECT_TRUE(log.contains("失败重新尝试的次数:5"));
    EXPECT_EQ(help->retryAttempt, 0) << "the good load resets the count";
}

}  // namespace
}  // namespace lollan
