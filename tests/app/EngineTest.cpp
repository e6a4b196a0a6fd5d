/*
 * Drives an Engine by hand, step by step, and checks what each step or background change makes
 * observable. Components and callbacks append to logs owned by the test, mostly compared as whole
 * sequences, so a missing, repeated or misplaced call fails. Time moves only through the delta
 * given to step, which keeps the tests independent of the real clock.
 */
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lollan {
namespace {

// Set log before the first step or background notice, since both methods write through it.
struct Recorder : ComponentBase<Recorder>, IApplicationPauseHandler {
    std::vector<std::string>* log = nullptr;
    void update(float) override { log->push_back("update"); }
    void onApplicationPause(bool paused) override { log->push_back(paused ? "paused" : "resumed"); }
};

TEST(Engine, StepRunsEachServiceOnceInTheDocumentedOrder) {
    Engine engine;
    std::vector<std::string> log;
    Node* root = engine.scene().createRoot("Canvas");
    root->addComponent<Recorder>()->log = &log;
    engine.step(Engine::kFixedStep);  // the component starts
    // Drops the update already logged by the starting step, leaving just the step under test.
    log.clear();

    const double dt = Engine::kFixedStep;
    engine.dispatcher().post([&] { log.push_back("dispatcher"); });
    engine.timers().startOnce("t", dt, [&] { log.push_back("timer"); });
    // The wait and the tween below last half a step, so both finish inside the single step
    // measured; the tween logs only on reaching its end value.
    engine.sequences().run(Sequence().wait(dt * 0.5).call([&] { log.push_back("sequence"); }));
    engine.tweens().value(root, 0, 1, float(dt) * 0.5f, [&](float v) {
        if (v >= 1.0f) log.push_back("tween");
    });
    // A wrong delta logs a different word, so the comparison below also checks the time passed to
    // listeners.
    engine.addFrameListener([&](double d) { log.push_back(d == dt ? "listener" : "listener?"); });
    const double before = engine.gameClock().now();
    engine.step(dt);

    EXPECT_DOUBLE_EQ(engine.gameClock().now(), before + dt);
    EXPECT_EQ(log, (std::vector<std::string>{"dispatcher", "timer", "sequence", "tween", "update", "listener"}));
}

TEST(Engine, PressedThisFrameHoldsForTheFrameOfThePressOnly) {
    Engine engine;
    engine.scene().createRoot("Canvas");
    struct Probe : ComponentBase<Probe> {
        std::vector<bool> seen;
        // Runs once per step, so seen gets one entry for each of the five steps below.
        void update(float) override { seen.push_back(context().input->pressedThisFrame()); }
    };
    auto* probe = engine.scene().findRoot("Canvas")->addComponent<Probe>();
    engine.step(Engine::kFixedStep);
    engine.input().pointerDown({10, 10});  // on nothing that takes taps: still a press
    engine.step(Engine::kFixedStep);
    engine.step(Engine::kFixedStep);  // held down, not pressed again
    engine.input().pointerUp({10, 10});
    engine.step(Engine::kFixedStep);
    // A whole tap between two steps must still show as a press in the next one, hence the final
    // true.
    engine.input().tap({300, 300});
    engine.step(Engine::kFixedStep);
    EXPECT_EQ(probe->seen, (std::vector<bool>{false, true, false, false, true}));
}

TEST(Engine, BackgroundNoticeReachesActiveHandlersOncePerChange) {
    Engine engine;
    std::vector<std::string> shown, hidden;
    Node* root = engine.scene().createRoot("Canvas");
    root->addComponent<Recorder>()->log = &shown;
    Node* off = root->createChild("Hidden");
    off->addComponent<Recorder>()->log = &hidden;
    // No step runs in this test, so anything in hidden could only come from a notice.
    off->setActive(false);
    std::vector<bool> listener;
    engine.addBackgroundListener([&](bool b) { listener.push_back(b); });

    engine.setBackground(true);
    engine.setBackground(true);  // minimised and then unfocused: still one notice
    engine.setBackground(false);
    EXPECT_EQ(shown, (std::vector<std::string>{"paused", "resumed"}));
    EXPECT_TRUE(hidden.empty());
    EXPECT_EQ(listener, (std::vector<bool>{true, false}));
}

TEST(Engine, NoGameTimePassesInTheBackgroundButTheFrameListenersSeeRealTime) {
    Engine engine;
    engine.scene().createRoot("Canvas");
    int ticks = 0;
    engine.timers().start("t", 1.0, [&] { ++ticks; });
    double real = 0.0;
    engine.addFrameListener([&](double d) { real += d; });
    engine.setBackground(true);
    // These 120 steps add up to two seconds, enough for the one-second timer to fire twice if game
    // time were moving.
    for (int i = 0; i < 120; ++i) engine.step(Engine::kFixedStep);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(engine.gameClock().now(), 0.0);
    EXPECT_NEAR(real, 2.0, 1e-9) << "the local clock and the network still move";
    engine.setBackground(false);
    // Sixty steps make one second; the extra one keeps rounding in the sum from leaving the timer
    // just short, and a second tick is still far off.
    for (int i = 0; i < 61; ++i) engine.step(Engine::kFixedStep);
    EXPECT_EQ(ticks, 1);
}

TEST(Engine, ReplaceRootsSwapsTheWholeScene) {
    Engine engine;
    engine.scene().createRoot("Load");
    std::vector<std::unique_ptr<Node>> roots;
    roots.push_back(std::make_unique<Node>("Canvas"));
    roots.push_back(std::make_unique<Node>("SoundManager"));
    engine.replaceRoots(std::move(roots));
    // Fatal because the next line indexes the first root.
    ASSERT_EQ(engine.scene().roots().size(), 2u);
    EXPECT_EQ(engine.scene().roots()[0]->name(), "Canvas");
    EXPECT_EQ(engine.scene().findRoot("Load"), nullptr);
    // Components reach services through the scene's context, so it must still point at this
    // engine's own after the swap.
    EXPECT_EQ(engine.scene().context().timers, &engine.timers());
    EXPECT_EQ(engine.scene().context().input, &engine.input());
}

}  // namespace
}  // namespace lollan
