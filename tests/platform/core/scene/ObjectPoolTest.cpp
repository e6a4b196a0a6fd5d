/*
 * Follows copies of a hidden template through a pool: made in advance, handed out under a chosen
 * parent, taken back and reused. The Recorder on the template is cloned with it and writes to the
 * same log, which shows when copies are shown or started for the first time.
 */
#include <gtest/gtest.h>

#include "platform/core/scene/ObjectPool.h"
#include "platform/core/scene/Scene.h"
#include "platform/core/scene/TestComponents.h"

namespace lollan {
namespace {

using test::Log;
using test::Recorder;

TEST(ObjectPool, PrefillsReusesAndTakesEverythingBack) {
    Scene scene;
    Log log;
    Node* board = scene.createRoot("Board");
    Node* proto = board->createChild("cell_template");
    proto->setActive(false);
    proto->addComponent<Recorder>(&log, "cell");
    Node* container = board->createChild("pool_container");
    Node* grid = board->createChild("board_container");

    ObjectPool pool(*proto, 3, *container);
    EXPECT_EQ(pool.allObjects().size(), 3u);
    EXPECT_EQ(container->childCount(), 3u);
    EXPECT_TRUE(log.empty()) << "idle copies stay hidden";

    std::vector<Node*> got;
    // The first three come from the prefill; the other two are made on demand, so running out is
    // not an error.
    for (int i = 0; i < 5; ++i) got.push_back(pool.getObject(*grid));
    EXPECT_EQ(grid->childCount(), 5u);
    EXPECT_EQ(pool.allObjects().size(), 5u) << "two made beyond the prefill";
    EXPECT_EQ(std::count(log.begin(), log.end(), "cell:start"), 5);
    for (Node* n : got) EXPECT_TRUE(n->activeInHierarchy());
    EXPECT_EQ(grid->child(4), got[4]) << "handed out at the end of the parent";

    pool.returnAllObjects();
    EXPECT_EQ(grid->childCount(), 0u);
    EXPECT_EQ(pool.idleCount(), 5u);
    EXPECT_EQ(pool.inUseCount(), 0u);
    for (Node* n : got) {
        EXPECT_EQ(n->parent(), container);
        EXPECT_FALSE(n->activeSelf());
    }
    log.clear();
    Node* again = pool.getObject(*grid);
    EXPECT_NE(std::find(got.begin(), got.end(), again), got.end()) << "reuses an earlier copy";
    EXPECT_EQ(log, (Log{"cell:show"})) << "a reused copy is shown, not started again";
    EXPECT_EQ(pool.allObjects().size(), 5u);
    pool.returnObject(*again);
    // A second return must not list the copy as idle twice, or two later callers could receive the
    // same node.
    pool.returnObject(*again);  // twice is harmless
    EXPECT_EQ(pool.idleCount(), 5u);

    got[0]->destroy();
    // destroy only marks the node; flush frees it outside a frame, and the pool then forgets it.
    scene.flush();
    EXPECT_EQ(pool.allObjects().size(), 4u) << "a destroyed copy drops out";
    // Four idle copies remain, so the fifth request has to make a new one.
    for (int i = 0; i < 5; ++i) EXPECT_NE(pool.getObject(*grid), nullptr);
}

}  // namespace
}  // namespace lollan
