/*
 * Checks the easing functions at exact times, then the tweens that drive node and widget
 * properties with them. Time passes only through TweenRunner::update(), so each test picks its own
 * steps and compares the value reached with one worked out by hand. The fixture holds the scene,
 * the runner and one node; a tween started through the runner is set up and queried through the
 * handle it returns.
 */
#include <gtest/gtest.h>

#include "platform/core/anim/TweenRunner.h"
#include "platform/core/scene/Scene.h"
#include "platform/core/widgets/CanvasGroup.h"
#include "platform/core/widgets/Image.h"

namespace lollan {
namespace {

// The expected values fit t cubed for ease-in and 1 - (1 - t) cubed for ease-out: at 0.2 they give
// 0.008 and 1 - 0.512 = 0.488. Linear input past 1 is held at 1. The ease-in-out curve at 0.25 is
// 3 * 0.0625 - 2 * 0.015625 = 0.15625.
TEST(Easing, ValuesAtExactTimes) {
    struct Case {
        Easing e;
        float t, expect;
    } cases[] = {
        {Easing::linear(), 0.25f, 0.25f},
        {Easing::linear(), 1.5f, 1.0f},
        {Easing::easeIn(), 0.5f, 0.125f},
        {Easing::easeIn(), 0.2f, 0.008f},
        {Easing::easeOut(), 0.5f, 0.875f},
        {Easing::easeOut(), 0.2f, 0.488f},
        {Easing::easeOut(), 0.0f, 0.0f},
        {Easing::easeOut(), 1.0f, 1.0f},
        // Keyframes (0,0) (0.5,1) (1,0) with flat tangents: a bump.
        {Easing::curve(AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}})), 0.5f, 1.0f},
        {Easing::curve(AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}})), 0.25f, 0.5f},
        {Easing::curve(AnimationCurve::linear()), 0.3f, 0.3f},
        {Easing::curve(AnimationCurve::easeInOut()), 0.25f, 0.15625f},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.e.apply(c.t), c.expect, 1e-5f) << c.t;
}

struct Tweens : ::testing::Test {
    // Must stay ahead of the other members: node is made from it during construction, and the
    // runner is destroyed before it.
    Scene scene;
    TweenRunner tweens;
    Node* node = scene.createRoot("N");
};

TEST_F(Tweens, DelayThenEasedValuesThenExactEndAndOneCompletion) {
    node->setAnchoredPosition({5, 0});
    int done = 0;
    auto t = tweens.moveX(*node, 0, 100, 1.0f);
    t->setDelay(0.5f).setEase(Easing::easeOut()).setOnComplete([&] { ++done; });
    tweens.update(0.25f);
    EXPECT_FLOAT_EQ(node->anchoredPosition().x, 5) << "untouched during the delay";
    tweens.update(0.5f);  // 0.25 s into the animation; the delay's remainder counts
    // 0.75 s have passed, 0.5 of them delay; 1 - 0.75 cubed is 0.578, so x is about 57.8.
    EXPECT_NEAR(node->anchoredPosition().x, 100 * (1 - 0.75f * 0.75f * 0.75f), 1e-3);
    tweens.update(0.5f);
    EXPECT_NEAR(node->anchoredPosition().x, 100 * (1 - 0.25f * 0.25f * 0.25f), 1e-3);
    tweens.update(0.3f);
    EXPECT_FLOAT_EQ(node->anchoredPosition().x, 100);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(t->finished());
    tweens.update(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(Tweens, FirstFrameAtOnceAppliesTheStartValueDuringTheDelay) {
    auto* img = node->addComponent<Image>();
    img->setColor({1, 0, 0, 1});
    auto fade = tweens.alpha(*img, 0, 1, 0.5f);
    fade->setDelay(1).setShowFirstFrameAtOnce(true);
    EXPECT_FLOAT_EQ(img->color().a, 0) << "applied when started";
    tweens.update(0.9f);
    EXPECT_FLOAT_EQ(img->color().a, 0);
    // 1.25 s in all, less the delay of 1, is half of the 0.5 s fade.
    tweens.update(0.35f);
    EXPECT_NEAR(img->color().a, 0.5f, 1e-5);
    EXPECT_FLOAT_EQ(img->color().r, 1) << "alpha leaves the colour alone";

    node->setScale(1);
    auto grow = tweens.scale(*node, 0, 1, 0.5f);
    grow->setDelay(1);  // without the switch the old value stays until the delay ends
    EXPECT_FLOAT_EQ(node->scale().x, 1);
}

TEST_F(Tweens, EveryPropertyReachesItsTarget) {
    auto* img = node->addComponent<Image>();
    auto* group = node->addComponent<CanvasGroup>();
    tweens.moveY(*node, 0, -40, 0.1f);
    tweens.scaleX(*node, 1, 2, 0.1f);
    tweens.scaleY(*node, 1, 3, 0.1f);
    tweens.width(*node, 10, 60, 0.1f);
    tweens.height(*node, 10, 70, 0.1f);
    tweens.color(*img, Color::white(), Color{0, 0, 1, 0.5f}, 0.1f);
    tweens.groupAlpha(*group, 1, 0, 0.1f);
    float seen = -1;
    tweens.value(nullptr, 3, 9, 0.1f, [&](float v) { seen = v; });
    // Twice the duration, so the tweens must be held at their end values rather than run past
    // them.
    tweens.update(0.2f);
    EXPECT_FLOAT_EQ(node->anchoredPosition().y, -40);
    EXPECT_EQ(node->scale(), (Vec2{2, 3}));
    EXPECT_EQ(node->size(), (Vec2{60, 70}));
    EXPECT_EQ(img->color(), (Color{0, 0, 1, 0.5f}));
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FLOAT_EQ(CanvasGroup::effectiveAlpha(*node), 0);
    EXPECT_FLOAT_EQ(seen, 9);
}

TEST_F(Tweens, CancelStopsWithoutCompletionAndDeadTargetsDropOut) {
    int done = 0;
    auto t = tweens.moveX(*node, 0, 100, 1);
    t->setOnComplete([&] { ++done; });
    tweens.update(0.5f);
    tweens.cancelAll(*node);
    tweens.update(1);
    EXPECT_FLOAT_EQ(node->anchoredPosition().x, 50);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(t->cancelled());

    Node* doomed = scene.createRoot("Doomed");
    auto t2 = tweens.scale(*doomed, 0, 1, 1);
    t2->setOnComplete([&] { ++done; });
    doomed->destroy();
    // The node is gone before the next update, so the runner must drop the tween without
    // completing it, although 2 s would have finished it.
    scene.flush();
    tweens.update(2);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(tweens.activeCount(), 0u);

    // A completion that starts the next animation (chained reveals).
    auto first = tweens.moveX(*node, 0, 10, 0.1f);
    // Runs inside update(), so the runner must accept a new tween while it is still updating. The
    // new one gets no time from that update: 0.05 s later it is just halfway from 10 to 20, at 15.
    first->setOnComplete([&] { tweens.moveX(*node, 10, 20, 0.1f); });
    tweens.update(0.1f);
    EXPECT_FLOAT_EQ(node->anchoredPosition().x, 10);
    tweens.update(0.05f);
    EXPECT_FLOAT_EQ(node->anchoredPosition().x, 15);
}

}  // namespace
}  // namespace lollan
