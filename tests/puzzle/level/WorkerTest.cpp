#include "puzzle/level/LoadExtraWordsWorker.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace lollan {
namespace {

constexpr std::chrono::seconds kWait{5};

// Stops itself after a given number of passes; can be told to throw on one.
class CountingWorker : public Worker {
public:
    int passes = 0;
    int stopAfter = 3;
    int throwOn = -1;
    bool begun = false;
    bool stoppingSeenInside = false;

protected:
    void Begin() override { begun = true; }
    void DoWork() override {
        ++passes;
        Progress(static_cast<float>(passes) / static_cast<float>(stopAfter));
        if (passes == throwOn) throw std::runtime_error("boom");
        if (passes == stopAfter) Stop();
        stoppingSeenInside = Stopping();
    }
};

TEST(Worker, RunsBeginThenWorkUntilStoppedThenReportsStopped) {
    CountingWorker worker;
    int stoppedCalls = 0;
    worker.OnStopped = [&] {
        ++stoppedCalls;
        EXPECT_TRUE(worker.Stopped());  // the flag is set before the callback runs
    };
    EXPECT_FALSE(worker.Stopping());
    EXPECT_FALSE(worker.Stopped());
    worker.Run();
    EXPECT_TRUE(worker.begun);
    EXPECT_EQ(worker.passes, 3);
    EXPECT_TRUE(worker.stoppingSeenInside);
    EXPECT_TRUE(worker.Stopping());
    EXPECT_TRUE(worker.Stopped());
    EXPECT_FLOAT_EQ(worker.Progress(), 1.0f);
    EXPECT_EQ(stoppedCalls, 1);
}

TEST(Worker, StopBeforeRunSkipsTheWork) {
    CountingWorker worker;
    worker.Stop();
    worker.Run();
    EXPECT_TRUE(worker.begun);
    EXPECT_EQ(worker.passes, 0);
    EXPECT_TRUE(worker.Stopped());
}

TEST(Worker, ThrowingWorkStillEndsStopped) {
    CountingWorker worker;
    worker.throwOn = 2;
    bool called = false;
    worker.OnStopped = [&] { called = true; };
    EXPECT_THROW(worker.Run(), std::runtime_error);
    EXPECT_TRUE(worker.Stopped());
    EXPECT_TRUE(called);
    EXPECT_EQ(worker.passes, 2);
}

TEST(Worker, ThreadedFailureIsLoggedAndStops) {
    LogCapture log;
    auto worker = std::make_unique<CountingWorker>();
    worker->throwOn = 1;
    worker->Start();
    ASSERT_TRUE(worker->WaitStopped(kWait));
    worker.reset();  // joins, so the thread's log line is written
    EXPECT_TRUE(log.containsSubstring("Background worker failed: boom"));
}

// Counts the passes of the real dictionary work.
class ProbedLoader : public LoadExtraWordsWorker {
public:
    using LoadExtraWordsWorker::LoadExtraWordsWorker;
    std::atomic<int> passes{0};

protected:
    void DoWork() override {
        ++passes;
        LoadExtraWordsWorker::DoWork();
    }
};

TEST(LoadExtraWords, ReadsOnceOnItsOwnThreadAndSignalsWhenDone) {
    ProbedLoader loader("Apple\r\nbanana\n\n  Cherry Pie \r\n   \nbanana\r\nAPPLE");
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    loader.OnStopped = [&] {
        std::lock_guard<std::mutex> lock(m);
        done = true;
        cv.notify_all();
    };
    loader.Start();
    {
        std::unique_lock<std::mutex> lock(m);
        ASSERT_TRUE(cv.wait_for(lock, kWait, [&] { return done; }));
    }
    EXPECT_TRUE(loader.Stopped());
    EXPECT_EQ(loader.passes.load(), 1);
    // Capitals lowered, carriage returns and outer spaces gone; blank lines give the empty word.
    EXPECT_EQ(loader.allWords, (std::unordered_set<std::string>{"apple", "banana", "cherry pie", ""}));
}

TEST(LoadExtraWords, BeginStartsFromAnEmptySet) {
    LoadExtraWordsWorker loader("one\ntwo");
    loader.allWords = {"stale"};
    loader.Run();
    EXPECT_EQ(loader.allWords, (std::unordered_set<std::string>{"one", "two"}));
}

TEST(LoadExtraWords, DroppingARunningLoaderJoinsIt) {
    // Large enough that the worker is usually still busy when it is destroyed.
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "word" + std::to_string(i) + "\n";
    std::atomic<bool> stopped{false};
    auto loader = std::make_unique<LoadExtraWordsWorker>(text);
    loader->OnStopped = [&] { stopped = true; };
    loader->Start();
    loader.reset();  // waits for the thread instead of freeing the set under it
    EXPECT_TRUE(stopped.load());
}

}  // namespace
}  // namespace lollan
