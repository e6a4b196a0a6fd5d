/*
 * Pins the order in which components receive show, start, update and hide as nodes are switched,
 * added or disabled. The Panels fixture holds a visible canvas, a hidden panel and a child, with
 * Recorders writing to one shared log. Each test changes the tree and compares the whole log, so
 * an extra, missing or misplaced step fails. The log is cleared between phases to keep each
 * expectation to one change.
 */
#include <gtest/gtest.h>

#include "platform/core/scene/Scene.h"
#include "platform/core/scene/TestComponents.h"

namespace lollan {
namespace {

using test::Log;
using test::Recorder;

struct Panels : ::testing::Test {
    Scene scene;
    Log log;
    Node* canvas = nullptr;
    Node* panel = nullptr;
    Node* child = nullptr;

    void SetUp() override {
        // The tree is built outside the scene and the panel hidden before addRoot, so no Recorder
        // has run a step when a test begins. The first show and start are left for the tests to
        // see.
        auto root = std::make_unique<Node>("Canvas");
        panel = root->createChild("Panel");
        child = panel->createChild("Child");
        panel->addComponent<Recorder>(&log, "panel");
        child->addComponent<Recorder>(&log, "child");
        panel->setActive(false);
        canvas = scene.addRoot(std::move(root));
        log.clear();
    }
};

TEST_F(Panels, ShowRunsShowThenStartOnceTopDownAndHideRunsHide) {
    panel->setActive(true);
    // A node finishes both show and start before its child begins, so a child can rely on a parent
    // that has started.
    EXPECT_EQ(log, (Log{"panel:show", "panel:start", "child:show", "child:start"}));
    log.clear();
    panel->setActive(false);
    EXPECT_EQ(log, (Log{"panel:hide", "child:hide"}));
    log.clear();
    panel->setActive(true);
    EXPECT_EQ(log, (Log{"panel:show", "child:show"})) << "start runs only after the first show";
}

TEST_F(Panels, UpdateRunsOnlyWhileVisible) {
    scene.update(0.016f);
    EXPECT_TRUE(log.empty());
    panel->setActive(true);
    log.clear();
    scene.update(0.016f);
    EXPECT_EQ(log, (Log{"panel:update", "child:update"}));
    log.clear();
    child->setActive(false);
    scene.update(0.016f);
    // The hide is logged at once by setActive, ahead of the update that follows it.
    EXPECT_EQ(log, (Log{"child:hide", "panel:update"}));
}

TEST_F(Panels, HiddenDescendantWaitsUntilItIsShownItself) {
    child->setActive(false);
    panel->setActive(true);
    EXPECT_EQ(log, (Log{"panel:show", "panel:start"}));
    log.clear();
    panel->setActive(false);
    // The child's own flag is stored now but takes effect only when the panel is shown again.
    child->setActive(true);  // parent hidden: nothing runs yet
    EXPECT_EQ(log, (Log{"panel:hide"}));
    log.clear();
    panel->setActive(true);
    EXPECT_EQ(log, (Log{"panel:show", "child:show", "child:start"}));
}

TEST_F(Panels, DisabledComponentSkipsStepsUntilEnabled) {
    auto* rec = child->getComponent<Recorder>();
    rec->setEnabled(false);
    panel->setActive(true);
    EXPECT_EQ(log, (Log{"panel:show", "panel:start"}));
    log.clear();
    // The node is already visible, so enabling runs the missed show and start immediately instead
    // of waiting for the next frame.
    rec->setEnabled(true);
    EXPECT_EQ(log, (Log{"child:show", "child:start"}));
    EXPECT_TRUE(rec->isActiveAndEnabled());
    log.clear();
    rec->setEnabled(false);
    EXPECT_EQ(log, (Log{"child:hide"}));
}

TEST_F(Panels, ComponentAddedToVisibleNodeStartsAtOnceAndDetachedTreesStayDormant) {
    panel->setActive(true);
    log.clear();
    child->addComponent<Recorder>(&log, "late");
    EXPECT_EQ(log, (Log{"late:show", "late:start"}));
    log.clear();

    auto loose = std::make_unique<Node>("Loose");
    loose->addComponent<Recorder>(&log, "loose");
    EXPECT_TRUE(log.empty()) << "a tree outside a scene runs no steps";
    EXPECT_FALSE(loose->activeInHierarchy());
    // The canvas is visible, so joining it is what wakes the loose tree.
    canvas->addChild(std::move(loose));
    EXPECT_EQ(log, (Log{"loose:show", "loose:start"}));
}

TEST_F(Panels, ShowStepThatHidesItsNodeStopsTheRestOfTheActivation) {
    auto* rec = panel->getComponent<Recorder>();
    rec->onShowFn = [&] { panel->setActive(false); };
    panel->setActive(true);
    // Hidden inside its own show step: it hides again, no start yet, the child never shows.
    EXPECT_EQ(log, (Log{"panel:show", "panel:hide"}));
    EXPECT_FALSE(rec->started());
    // Without clearing the callback, the next activation would hide the panel again and start
    // would never be reached.
    rec->onShowFn = nullptr;
    log.clear();
    panel->setActive(true);
    EXPECT_EQ(log, (Log{"panel:show", "panel:start", "child:show", "child:start"}));
}

}  // namespace
}  // namespace lollan
