/*
 * Drives a scene through taps and frame updates while callbacks hide, destroy, detach, add or
 * remove nodes and components. Recorder components append tagged events to a Log owned by the
 * test, so one comparison checks both which callbacks ran and in what order. Changes show at once
 * in the log and in lookups, while the memory of a destroyed node is kept until the update ends.
 * Setup events are cleared before the step under test.
 */
#include <gtest/gtest.h>

#include "platform/core/input/InputRouter.h"
#include "platform/core/scene/Scene.h"
#include "platform/core/scene/TestComponents.h"
#include "platform/core/widgets/Button.h"
#include "platform/core/widgets/Image.h"

namespace lollan {
namespace {

using test::Log;
using test::Recorder;

Node* addFullScreen(Node& parent, const std::string& name) {
    Node* n = parent.createChild(name);
    n->setAnchors({0, 0}, {1, 1});
    n->setSizeDelta({0, 0});
    return n;
}

TEST(SafeMutation, PanelButtonHidesItsPanelAndShowsAnotherByName) {
    Scene scene;
    Log log;
    Node* canvas = scene.createRoot("Canvas");
    canvas->setAnchors({0, 0}, {1, 1});
    canvas->setSizeDelta({0, 0});
    Node* menu = addFullScreen(*canvas, "Ca_CommonMenu");
    Node* store = addFullScreen(*canvas, "Ca_Store");
    store->setActive(false);
    menu->addComponent<Recorder>(&log, "menu");
    store->addComponent<Recorder>(&log, "store");
    Node* btn = menu->createChild("StoreBtn");
    btn->setSizeDelta({200, 100});
    btn->addComponent<Image>();
    auto* button = btn->addComponent<Button>();
    button->onClick.addListener([&] {
        // The store is looked up from the menu's parent at click time, and the menu then hides the
        // very button whose listener is still running.
        menu->parent()->findChild("Ca_Store")->setActive(true);
        menu->setActive(false);
        log.push_back("clicked");
    });
    log.clear();

    InputRouter input(scene);
    input.tap({360, 640});
    // Both setActive calls log before they return, so "clicked" comes last. The store was inactive
    // until now, which is why its show and start fall inside the tap.
    EXPECT_EQ(log, (Log{"store:show", "store:start", "menu:hide", "clicked"}));
    EXPECT_TRUE(store->activeInHierarchy());
    EXPECT_FALSE(btn->activeInHierarchy());
    input.tap({360, 640});  // the hidden button no longer catches taps
    EXPECT_EQ(log.back(), "clicked");
    // A second click would also end in "clicked", so the unchanged count of four is what proves
    // that the listener did not run again.
    EXPECT_EQ(log.size(), 4u);
}

TEST(SafeMutation, ChangesDuringTheFrameTraversalAreSafe) {
    Scene scene;
    Log log;
    Node* root = scene.createRoot("Root");
    Node* a = root->createChild("A");
    Node* b = root->createChild("B");
    Node* c = root->createChild("C");
    Node* d = root->createChild("D");
    auto* ra = a->addComponent<Recorder>(&log, "a");
    b->addComponent<Recorder>(&log, "b");
    auto* rc = c->addComponent<Recorder>(&log, "c");
    d->addComponent<Recorder>(&log, "d");
    // Takes ownership from detach(), so resetting it deletes D in the middle of the traversal.
    std::unique_ptr<Node> detached;
    ra->onUpdateFn = [&] {
        b->destroy();              // a later sibling, freed at the safe point
        root->createChild("New");  // added during the traversal
        detached = d->detach();    // taken out; skipped this frame
        detached.reset();          // and freed while the traversal runs
    };
    rc->onUpdateFn = [&] { c->destroy(); };  // destroys itself from its own step
    log.clear();

    scene.update(0.016f);
    // A runs first; its callback hides B and D before their turn, so neither logs an update. C is
    // still reached although its neighbours changed, and its own destroy logs the hide after its
    // update.
    EXPECT_EQ(log, (Log{"a:update", "b:hide", "d:hide", "c:update", "c:hide"}));
    // Four children plus New, less B, C and D, leaves two.
    EXPECT_EQ(root->childCount(), 2u);
    EXPECT_EQ(root->child(0)->name(), "A");
    EXPECT_EQ(root->child(1)->name(), "New");
    EXPECT_EQ(scene.find("B"), nullptr);
    // The callback holds pointers to B and D, which are gone by now, so it must not run in the
    // second frame.
    ra->onUpdateFn = nullptr;
    log.clear();
    scene.update(0.016f);
    EXPECT_EQ(log, (Log{"a:update"}));
}

TEST(SafeMutation, DestroyedNodeStaysValidUntilTheSafePoint) {
    Scene scene;
    Log log;
    Node* root = scene.createRoot("Root");
    Node* victim = root->createChild("Victim");
    // Does not keep the node alive: it turns false once the node is freed, which makes the moment
    // of freeing visible.
    NodeRef ref(victim);
    auto* rec = root->addComponent<Recorder>(&log, "root");
    rec->onUpdateFn = [&] {
        victim->destroy();
        EXPECT_TRUE(ref) << "still allocated while the frame runs";
        EXPECT_TRUE(victim->destroyed());
        // Lookups skip the node as soon as it is marked, before its memory goes.
        EXPECT_EQ(root->findChild("Victim"), nullptr);
    };
    scene.update(0.016f);
    EXPECT_FALSE(ref) << "freed at the end of the frame";
}

TEST(SafeMutation, RemovingComponentsDuringTraversal) {
    Scene scene;
    Log log;
    Node* root = scene.createRoot("Root");
    auto* first = root->addComponent<Recorder>(&log, "first");
    auto* second = root->addComponent<Recorder>(&log, "second");
    first->onUpdateFn = [&] { root->removeComponent(second); };
    log.clear();
    scene.update(0.016f);
    // The removed component gets its hide at once and loses the update it was still due in this
    // frame.
    EXPECT_EQ(log, (Log{"first:update", "second:hide"}));
    EXPECT_EQ(root->getComponents<Recorder>().size(), 1u);
}

}  // namespace
}  // namespace lollan
