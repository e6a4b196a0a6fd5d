/*
 * Checks the queue that carries work from any thread to the one calling update(). Posters only
 * enqueue; the actions run inside update(), so plain containers need no lock there. One test posts
 * under contention, the other from within a running action.
 */
#include "platform/core/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>
#include <vector>

namespace lollan {
namespace {

TEST(MainThreadDispatcher, ActionsPostedFromManyThreadsRunOnceOnTheFrameThreadInTheirOrder) {
    MainThreadDispatcher dispatcher;
    const auto frameThread = std::this_thread::get_id();
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    std::map<int, std::vector<int>> seen;  // touched on the frame thread only
    std::atomic<int> offThread{0};
    std::atomic<int> done{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                dispatcher.post([&, t, i] {
                    if (std::this_thread::get_id() != frameThread) ++offThread;
                    seen[t].push_back(i);
                });
            }
            ++done;
        });
    }
    // Frames run while the posts come in, as they do in the game.
    while (done.load() < kThreads) dispatcher.update();
    for (auto& p : posters) p.join();
    // A poster may add its last action and raise done after the final update() of the loop has
    // run, so one more is needed to empty the queue.
    dispatcher.update();
    EXPECT_EQ(dispatcher.pending(), 0u);
    EXPECT_EQ(offThread.load(), 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kEach)) << t;
        // Order is promised per posting thread only; how the threads interleave is left open.
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(seen[t][i], i);
    }
}

TEST(MainThreadDispatcher, APostFromAnActionWaitsForTheNextFrame) {
    MainThreadDispatcher dispatcher;
    int runs = 0;
    dispatcher.post([&] {
        ++runs;
        dispatcher.post([&] { ++runs; });
    });
    dispatcher.update();
    EXPECT_EQ(runs, 1);
    // The nested post is still queued after the first update(). If it ran in the same call, an
    // action that keeps reposting itself would never let the frame end.
    EXPECT_EQ(dispatcher.pending(), 1u);
    dispatcher.update();
    EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace lollan
