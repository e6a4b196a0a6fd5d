// The toast and its small companions, driven by their node animations.
#include <gtest/gtest.h>

#include <thread>

#include "platform/core/anim/NodeAnimation.h"
#include "platform/core/widgets/Text.h"
#include "ui/ShellFixture.h"
#include "ui/toast/Toast.h"

namespace lollan {
namespace {

// The toast node starts inactive, so a test that sees it active knows a showTips call did it. Its
// one-second animation is set to send "endMovie" at its end, the event the tests rely on to hide
// the toast.
struct Toasts : testing::ShellFixture {
    Toast* tips = nullptr;
    Node* good = nullptr;
    Node* bad = nullptr;

    Toasts() {
        Node* n = canvas->createChild("Ca_Tips");
        n->setActive(false);
        tips = n->addComponent<Toast>();
        tips->tipsTxt = n->createChild("tipsTxt")->addComponent<Text>();
        good = n->createChild("sucess");
        bad = n->createChild("fail");
        auto* anim = n->addComponent<NodeAnimation>();
        anim->duration = 1.0f;
        anim->endEvent = "endMovie";
        tips->success = good;
        tips->fail = bad;
        soundsStarted();
    }
    bool showing() const { return tips->node()->activeSelf(); }
    std::string text() const { return tips->tipsTxt->text(); }
};

// join() comes before the first checks, so showTips has already returned on the worker. A toast
// still hidden and a CallBack still null therefore show that the work was put off, not that the
// thread was slow.
TEST_F(Toasts, AToastFromAnotherThreadShowsAtTheNextFrameWithItsIcon) {
    int after = 0;
    std::thread worker([&] { tips->showTips("Message successfully", true, [&] { ++after; }); });
    worker.join();
    EXPECT_FALSE(showing()) << "nothing visible happens off the main thread";
    EXPECT_EQ(tips->CallBack, nullptr) << "not even the follow-up is taken there";
    step();
    EXPECT_TRUE(showing());
    EXPECT_EQ(text(), "Message successfully");
    EXPECT_TRUE(good->activeSelf());
    EXPECT_FALSE(bad->activeSelf());
    EXPECT_EQ(soundsStarted(), (std::vector<std::string>{"linkFail"}));

    // 1.1 s runs past the 1.0 s animation, so its end event has been sent. The further second
    // would expose a follow-up that ran again.
    seconds(1.1);
    EXPECT_FALSE(showing()) << "the animation's end hides it";
    EXPECT_EQ(after, 1);
    seconds(1);
    EXPECT_EQ(after, 1) << "the follow-up runs once";
}

TEST_F(Toasts, BadNewsShowsTheOtherIconAndStillSoundsLinkFail) {
    tips->showTips("Diamond shortage", false);
    step();
    EXPECT_TRUE(bad->activeSelf());
    EXPECT_FALSE(good->activeSelf());
    EXPECT_EQ(soundsStarted(), (std::vector<std::string>{"linkFail"}));
}

// Both calls are made before step(), so both wait for the same frame. The second replaces the
// first's text, icon and follow-up, while shown() still lists both in the order posted.
TEST_F(Toasts, TwoToastsInOneFrameShowTheSecondAndRunOnlyItsFollowUp) {
    std::vector<std::string> ran;
    tips->showTips("HP +1", true, [&] { ran.push_back("first"); });
    tips->showTips("Full of blood!", false, [&] { ran.push_back("second"); });
    step();
    EXPECT_EQ(text(), "Full of blood!");
    EXPECT_TRUE(bad->activeSelf());
    seconds(1.1);
    EXPECT_EQ(ran, std::vector<std::string>{"second"});
    ASSERT_EQ(tips->shown().size(), 2u);
    EXPECT_EQ(tips->shown()[0].text, "HP +1");
    EXPECT_TRUE(tips->shown()[0].good);
    EXPECT_FALSE(tips->shown()[1].good);
}

// The node is destroyed while its toast is still waiting. The pending count of 0 shows that the
// entry was used up and not left in the queue.
TEST_F(Toasts, AToastPostedAfterTheToastIsGoneDoesNothing) {
    tips->showTips("late", true, [] { FAIL() << "ran after its toast was gone"; });
    tips->node()->destroy();
    step(3);
    EXPECT_EQ(engine.dispatcher().pending(), 0u);
}

// The event sits at 1.0 s and the restart comes at 0.5 s. Another 0.9 s makes 1.4 s since the
// first show but only 0.9 s on the restarted clip, so the heart is still up; 0.2 s more passes the
// event, which hides it.
TEST_F(Toasts, TheHeartStartsOverWhenShownHalfWay) {
    Node* h = canvas->createChild("xinmov");
    h->setActive(false);
    auto* heart = h->addComponent<HeartBurst>();
    auto* anim = h->addComponent<NodeAnimation>();
    anim->duration = 1.0f;
    anim->events.push_back({1.0f, "setHeartHide"});
    heart->setHeartShow();
    seconds(0.5);
    EXPECT_NEAR(anim->time(), 0.5f, 0.02f);
    heart->setHeartShow();
    EXPECT_FLOAT_EQ(anim->time(), 0.0f);
    seconds(0.9);
    EXPECT_TRUE(h->activeSelf()) << "a full second from the restart";
    seconds(0.2);
    EXPECT_FALSE(h->activeSelf());
}

TEST_F(Toasts, TheSmallCompanionsHideThemselvesAndCoverTheScreen) {
    Node* hint = canvas->createChild("tips");
    auto* selfHiding = hint->addComponent<lollan::SelfHidingHint>();
    selfHiding->onAnimationEvent("hideObj");
    EXPECT_FALSE(hint->activeSelf());

    Node* cover = canvas->createChild("Loading");
    cover->setActive(false);
    auto* loading = cover->addComponent<Common_LoadingUI>();
    loading->showLoading();
    EXPECT_TRUE(cover->activeSelf());
    loading->hideLoading();
    EXPECT_FALSE(cover->activeSelf());

    Node* quiet = canvas->createChild("Common_Tips");
    auto* callbackOnly = quiet->addComponent<Common_Tips>();
    int ran = 0;
    callbackOnly->showTips("ignored", true, [&] { ++ran; });
    EXPECT_TRUE(quiet->activeSelf()) << "it only keeps the follow-up";
    // The event is sent twice to prove that the follow-up is dropped after its first run: ran
    // stays at 1.
    callbackOnly->onAnimationEvent("endMovie");
    callbackOnly->onAnimationEvent("endMovie");
    EXPECT_FALSE(quiet->activeSelf());
    EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace lollan
