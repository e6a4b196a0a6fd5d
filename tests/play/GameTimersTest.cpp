// The game-wide timers: lives, the wheel cooldown, the idle ad and the foreground ad,
// on game time against a scripted ad service.
#include <gtest/gtest.h>

#include "economy/ads/RewardedAds.h"
#include "platform/core/Log.h"
#include "platform/core/widgets/Text.h"
#include "platform/services/ads/ScriptedAdService.h"
#include "play/GameTimers.h"
#include "ui/ShellFixture.h"

namespace lollan {
namespace {

// Puts the timers and the rewarded-ads component under one canvas, on a scripted ad service, so a
// test decides when an ad is ready, finished or closed. The pointers stay null until make() has
// run, so each test calls it before using them.
struct Timers : testing::ShellFixture {
    ScriptedAdService ads;
    RewardedAds* adHelp = nullptr;
    GameTimers* gc = nullptr;
    Text* lifeTxt = nullptr;
    Text* wheelTxt = nullptr;

    // ads is a member, so it outlives this body but nothing after it: the panels have to be gone
    // by the last line here. The flush carries the destruction out now instead of leaving it to a
    // later frame.
    ~Timers() override {
        session.isVIP = false;
        // The panels go before the ad service they are subscribed to, as in the app.
        canvas->destroy();
        engine.scene().flush();
    }

    // The stored seconds go in first and the node stays inactive while the ads component and
    // labels are assigned. Activating it last lets the timers start with everything already wired.
    void make(int lifeLeftTime, bool withLifeTxt = true) {
        session.baseInfo->lifeLeftTime = lifeLeftTime;
        adHelp = canvas->createChild("Ca_AdsHelp")->addComponent<RewardedAds>(&ads);
        Node* n = canvas->createChild("Ca_GameController");
        n->setActive(false);
        gc = n->addComponent<GameTimers>();
        gc->adHelp = adHelp;
        if (withLifeTxt) gc->lifeTxt = lifeTxt = canvas->createChild("lifeTxt")->addComponent<Text>();
        gc->wheelTxt = wheelTxt = canvas->createChild("wheelTxt")->addComponent<Text>();
        n->setActive(true);
    }
    int hp() { return session.baseInfo->hp; }
    // A touch anywhere, and the frame that sees it.
    void tap() {
        engine.input().tap({10, 10});
        step();
    }
};

TEST_F(Timers, LifeCountdownStartsFromTheStoredValueAndGivesALifeEach600Seconds) {
    struct Case {
        // A stored 37 is taken as it is. Zero and negative values are no time left to wait out, so
        // they start a full 600 seconds.
        int stored;
        int firstLifeAt;
    } cases[] = {{0, 600}, {37, 37}, {-5, 600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        canvas->destroy();
        step();
        boot();
        canvas = engine.scene().createRoot("Canvas");
        make(c.stored);
        const int start = hp();
        // Stops one second short of the life, then crosses it. For 37 that is 36 seconds with no
        // life and the 37th granting one.
        seconds(c.firstLifeAt - 1);
        EXPECT_EQ(hp(), start);
        seconds(1);
        EXPECT_EQ(hp(), start + 1);
        EXPECT_EQ(lifeTxt->text(), "10:00");
        // Before the lives panel installs its handler the life is still given, and saved.
        EXPECT_EQ(storedSaveData()["BASEINFO"]["hp"], start + 1);
        seconds(599);
        EXPECT_EQ(hp(), start + 1);
        EXPECT_EQ(lifeTxt->text(), "00:01");
        seconds(1);
        EXPECT_EQ(hp(), start + 2);
    }
}

TEST_F(Timers, TheLivesPanelsHandlerTakesOverTheGrant) {
    make(2);
    int called = 0;
    // With a handler installed the timer calls it and leaves hp alone, but still restarts its own
    // countdown at 600.
    gc->recoverHPhandle = [&] { ++called; };
    const int start = hp();
    seconds(2);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(hp(), start) << "the handler decides what a life is";
    EXPECT_EQ(session.baseInfo->lifeLeftTime, 600);
}

TEST_F(Timers, WithoutItsLabelTheLifeCountdownDoesNotAdvance) {
    make(37, false);
    seconds(100);
    EXPECT_EQ(session.baseInfo->lifeLeftTime, 37);
}

TEST_F(Timers, TheWheelCountsDownOneASecondAlsoAfterSeveralStarts) {
    make(0);
    gc->startWheel(600);
    seconds(1);
    EXPECT_EQ(wheelTxt->text(), "09:59");
    // The half second puts the restarts between two ticks of the old cooldown. A timer left over
    // from an earlier start would take extra seconds off: one timer gives 599 after a second and
    // 589 ten seconds later.
    seconds(0.5);
    gc->startWheel(600);  // a spin while the old cooldown runs
    gc->startWheel(600);
    seconds(1);
    EXPECT_EQ(wheelTxt->text(), "09:59") << "one timer, not three";
    seconds(10);
    EXPECT_EQ(wheelTxt->text(), "09:49");
    LogCapture log;
    gc->startWheel(3);
    seconds(3);
    EXPECT_EQ(wheelTxt->text(), "00:00");
    EXPECT_TRUE(log.contains("转盘倒计时完成!"));
    seconds(5);
    EXPECT_EQ(session.baseInfo->wheelLeftTime, 0) << "it waits for the next start";
    // A negative length falls back to the full 600 seconds.
    gc->startWheel(-4);
    EXPECT_EQ(session.baseInfo->wheelLeftTime, 600);
}

TEST_F(Timers, TheIdleAdComesAfter180SecondsWithoutAPressAndNeverWhileThePlayerTouches) {
    make(0);
    seconds(400);
    EXPECT_EQ(ads.shows, 0) << "no countdown before the first press";
    // Six presses 100 seconds apart make 600 seconds of play, but each press restarts the 180, so
    // the countdown never gets below 80.
    for (int i = 0; i < 6; ++i) {
        tap();
        seconds(100);
    }
    EXPECT_EQ(ads.shows, 0);
    EXPECT_EQ(adHelp->requests(), 0);

    tap();
    seconds(179);
    EXPECT_EQ(adHelp->requests(), 0);
    seconds(1);
    EXPECT_EQ(adHelp->requests(), 1);
    EXPECT_EQ(ads.shows, 1);
    // Watched: the countdown starts over and asks again 180 s later.
    LogCapture log;
    ads.finish();
    EXPECT_TRUE(log.contains("广告播放完成,重新计时"));
    EXPECT_EQ(gc->AD_COUNTDOWN, 180);
    ads.ready = true;
    seconds(180);
    EXPECT_EQ(ads.shows, 2);
}

TEST_F(Timers, WithNoAdReadyOrForAVipTheIdleCountdownStartsOverAtOnce) {
    make(0);
    ads.ready = false;
    tap();
    seconds(180);
    // requests() counts what the timers ask for, ads.shows what the service really displays. The
    // request fails here, and the countdown is back at 180 without another press.
    EXPECT_EQ(adHelp->requests(), 1);
    EXPECT_EQ(gc->AD_COUNTDOWN, 180);
    seconds(180);
    EXPECT_EQ(adHelp->requests(), 2);

    session.isVIP = true;
    ads.ready = true;
    seconds(180);
    EXPECT_EQ(adHelp->requests(), 3);
    EXPECT_EQ(ads.shows, 0) << "a VIP sees no ad";
    EXPECT_EQ(gc->AD_COUNTDOWN, 180) << "restarted at once";
    seconds(1);
    EXPECT_EQ(gc->AD_COUNTDOWN, 179);
}

TEST_F(Timers, ComingBackFromTheBackgroundAsksForOneAdAndTheSdkStartAnother) {
    session.ApplovinSdkKey = "key";
    session.ApplovinUserId = "user-7";
    make(0);
    EXPECT_EQ(ads.sdkInitializations, 1);
    EXPECT_EQ(ads.sdkKey, "key");
    EXPECT_EQ(ads.userId, "user-7");
    session.ApplovinSdkKey.clear();
    session.ApplovinUserId.clear();

    LogCapture log;
    engine.setBackground(true);
    EXPECT_TRUE(log.contains("<---------------------------------进入后台"));
    EXPECT_EQ(adHelp->requests(), 0);
    engine.setBackground(false);
    EXPECT_TRUE(log.contains("<---------------------------------暂停恢复,进入前台,播放广告!"));
    EXPECT_EQ(ads.shows, 1);
    ads.finish();
    EXPECT_TRUE(log.contains("广告播放完成"));

    // No play time passes between the two ads, so the one asked for when the SDK has started is
    // not held back by the five-minute spacing of foreground ads.
    ads.ready = true;
    ads.finishSdkStart();
    EXPECT_EQ(ads.shows, 2);
}

TEST_F(Timers, ReturnsFromTheBackgroundAskForAtMostOneAdInFiveMinutesOfPlay) {
    make(0);
    auto comeBack = [&] {
        engine.setBackground(true);
        seconds(20);  // away: no play time passes
        engine.setBackground(false);
        // An ad still open is closed so that the next return starts without one on screen.
        if (ads.showing) ads.close();
        step();
        ads.ready = true;
    };
    ads.ready = true;
    comeBack();
    EXPECT_EQ(adHelp->requests(), 1);
    seconds(60);
    comeBack();
    // 60 and 230 seconds of play make 290, short of the 300 needed. The two absences of 20 seconds
    // in between would bring it to 330, so this also proves that time away is not counted. The 20
    // seconds played next carry it past 300.
    seconds(230);
    comeBack();
    EXPECT_EQ(adHelp->requests(), 1) << "a phone app comes back often; its player is not punished each time";
    seconds(20);
    comeBack();
    EXPECT_EQ(adHelp->requests(), 2) << "five minutes of play after the last one";
}

TEST_F(Timers, TheFirstShowBuildsTheRegistryOfTheCanvasPanels) {
    auto* menu = panel("Ca_CommonMenu", false);
    make(0);
    // The registry lists the hidden menu as well as the timers, in the order they were put under
    // the canvas. The ads component is not in it.
    EXPECT_EQ(session.list, (std::vector<PanelBase*>{menu, gc}));
}

}  // namespace
}  // namespace lollan
