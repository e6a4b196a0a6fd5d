/*
 * Checks that a log hands each accepted line to the sinks and captures attached to it and to no
 * other log. The tests write lines through one or more Log objects and compare what LogCapture or
 * a plain sink collected. Each test makes its own logs, so no lines or levels carry over.
 */
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace lollan {
namespace {

TEST(Log, EachLogReachesOnlyItsOwnCapturesAndDropsLinesBelowItsLevel) {
    Log game;
    Log other;
    LogCapture gameLines(game);
    LogCapture otherLines(other);
    game.setMinLevel(LogLevel::Info);
    game.debug("dropped");
    game.info("kept");
    game.warning("warned");
    other.debug("other's");
    EXPECT_EQ(gameLines.texts(), (std::vector<std::string>{"kept", "warned"}));
    ASSERT_EQ(gameLines.lines().size(), 2u);
    EXPECT_EQ(gameLines.lines()[1].level, LogLevel::Warning);
    EXPECT_EQ(otherLines.texts(), std::vector<std::string>{"other's"});
}

TEST(Log, ARemovedSinkAndAnEndedCaptureHearNothingMore) {
    Log log;
    std::vector<std::string> heard;
    const int sink = log.addSink([&](LogLevel, const std::string& line) { heard.push_back(line); });
    {
        LogCapture capture(log);
        log.error("both");
        EXPECT_TRUE(capture.contains("both"));
    }
    log.removeSink(sink);
    log.error("nobody");
    EXPECT_EQ(heard, std::vector<std::string>{"both"});
}

TEST(Log, LinesFromManyThreadsAllArriveWhole) {
    Log log;
    LogCapture capture(log);
    constexpr int kThreads = 4;
    constexpr int kEach = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&log, t] {
            for (int i = 0; i < kEach; ++i) log.info("thread " + std::to_string(t) + " line " + std::to_string(i));
        });
    // The writers must be joined before the count is read, or lines still on their way would be
    // missed. The total is 4 threads times 200 lines, 800, and each thread's last line, number
    // 199, is looked up whole.
    for (auto& thread : threads) thread.join();
    ASSERT_EQ(capture.lines().size(), static_cast<std::size_t>(kThreads * kEach));
    for (int t = 0; t < kThreads; ++t)
        EXPECT_TRUE(capture.contains("thread " + std::to_string(t) + " line " + std::to_string(kEach - 1)));
}

}  // namespace
}  // namespace lollan
