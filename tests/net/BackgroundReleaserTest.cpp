#include "net/BackgroundReleaser.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "net/NetTestSupport.h"

namespace lollan {
namespace {

using test::Gate;
using test::kPrompt;

// Waits in its destructor for the test to open the gate, and says where it died.
struct SlowToGo {
    SlowToGo(Gate& g, std::atomic<bool>& o, std::atomic<std::thread::id>& d) : gate(g), opened(o), diedOn(d) {}
    Gate& gate;
    std::atomic<bool>& opened;
    std::atomic<std::thread::id>& diedOn;
    ~SlowToGo() {
        opened = gate.waitOpen(kPrompt);
        diedOn = std::this_thread::get_id();
    }
};

TEST(BackgroundReleaser, TheLastReferenceGoesOnItsOwnThreadWithoutWaiting) {
    Gate gate;
    std::atomic<bool> opened{false};
    std::atomic<std::thread::id> diedOn{};
    {
        BackgroundReleaser releaser;
        releaser.release(std::make_shared<SlowToGo>(gate, opened, diedOn));
        // Had release() run the destructor here, it would still be waiting for this.
        gate.open();
    }  // the releaser drains what it holds before it goes
    EXPECT_TRUE(opened.load());
    EXPECT_NE(diedOn.load(), std::thread::id{});
    EXPECT_NE(diedOn.load(), std::this_thread::get_id());
}

TEST(BackgroundReleaser, AReferenceHeldElsewhereKeepsTheObject) {
    BackgroundReleaser releaser;
    auto kept = std::make_shared<int>(7);
    releaser.release(kept);
    releaser.release(nullptr);
    EXPECT_EQ(*kept, 7);
}

}  // namespace
}  // namespace lollan
