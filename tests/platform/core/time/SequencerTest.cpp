/*
 * Covers chains of calls and waits that run on frame time. A Sequence is built by chaining call()
 * and wait(), run() starts it and returns an id, and update() feeds it the frame lengths. The
 * steps append to a log, so their order and timing can be compared. Steps may also cancel their
 * own sequence or start another during update().
 */
#include "platform/core/time/Sequencer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lollan {
namespace {

TEST(Sequencer, LeadingStepsRunAtOnceAndWaitsFollowTheFrames) {
    Sequencer seq;
    std::vector<std::string> log;
    auto id = seq.run(Sequence()
                          .call([&] { log.push_back("a"); })
                          .call([&] { log.push_back("b"); })
                          .wait(0.5)
                          .call([&] { log.push_back("c"); })
                          .wait(0.25)
                          .call([&] { log.push_back("d"); }));
    // No update() has happened yet: the calls ahead of the first wait run inside run() itself.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(seq.isRunning(id));
    std::vector<int> frameOf;
    for (int f = 1; f <= 60; ++f) {
        auto before = log.size();
        seq.update(1.0 / 60.0);
        for (auto i = before; i < log.size(); ++i) frameOf.push_back(f);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d"}));
    // 0.5 s is 30 frames of 1/60 s and 0.25 s is 15 more. Rounding in the summed frame times must
    // not push a step to frame 31 or 46.
    EXPECT_EQ(frameOf, (std::vector<int>{30, 45}));
    EXPECT_FALSE(seq.isRunning(id));
}

TEST(Sequencer, OneLongFrameRunsEverythingDueInOrderAndCarriesTheRest) {
    Sequencer seq;
    std::vector<int> log;
    auto id = seq.run(Sequence()
                          .wait(0.2)
                          .call([&] { log.push_back(1); })
                          .wait(0.2)
                          .call([&] { log.push_back(2); })
                          .wait(1.0)
                          .call([&] { log.push_back(3); }));
    seq.update(0.5);
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    seq.update(0.85);  // 0.1 of the 0.5 went into the last wait already
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    // 0.1 + 0.85 + 0.05 completes the wait of 1.0, so time left over from a frame must be neither
    // dropped nor counted twice.
    seq.update(0.05);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(seq.isRunning(id));
}

TEST(Sequencer, CancelFromOutsideAndFromItsOwnStep) {
    Sequencer seq;
    std::vector<int> log;
    auto outside = seq.run(Sequence().wait(1.0).call([&] { log.push_back(1); }));
    // Declared before run() because the step captures it by reference. The leading wait makes sure
    // the id has been assigned by the time the step reads it.
    Sequencer::Id self = 0;
    self = seq.run(Sequence()
                       .wait(0.5)
                       .call([&] {
                           log.push_back(2);
                           seq.cancel(self);
                       })
                       .call([&] { log.push_back(3); }));
    EXPECT_TRUE(seq.cancel(outside));
    EXPECT_FALSE(seq.cancel(outside));
    seq.update(2.0);
    // The 3 is missing although its step was due in the same frame: a cancel from inside a step
    // drops the steps after it.
    EXPECT_EQ(log, std::vector<int>{2});
    EXPECT_FALSE(seq.isRunning(self));
    EXPECT_EQ(seq.runningCount(), 0u);
}

TEST(Sequencer, StepsMayRunNewSequencesThatStartInTheNextFrame) {
    Sequencer seq;
    std::vector<std::string> log;
    seq.run(Sequence().wait(0.1).call([&] {
        log.push_back("outer");
        seq.run(
            Sequence().call([&] { log.push_back("inner-now"); }).wait(0.1).call([&] { log.push_back("inner-later"); }));
    }));
    // The outer step fires 0.1 s into this frame, but the other 0.9 s is not passed on to the
    // inner sequence, whose wait starts with the next update().
    seq.update(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner-now"}));
    seq.update(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner-now", "inner-later"}));
}

TEST(Sequencer, ASequenceWithoutWaitsIsDoneAtOnce) {
    Sequencer seq;
    int n = 0;
    auto id = seq.run(Sequence().call([&] { ++n; }).call([&] { ++n; }));
    EXPECT_EQ(n, 2);
    EXPECT_FALSE(seq.isRunning(id));
    // Even a sequence that is already finished gets a real id, so 0 can stand for none.
    EXPECT_NE(id, 0u);
    EXPECT_DOUBLE_EQ(Sequence().wait(0.5).call([] {}).wait(0.25).duration(), 0.75);
}

}  // namespace
}  // namespace lollan
