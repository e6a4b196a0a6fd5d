/*
 * Tests named timers whose callbacks run as update() moves game time on. Starting a name again
 * replaces the earlier timer, and cancel() tells whether there was one to stop. A long frame is
 * played out in order of due time, with now() standing at that time during the callback. Callbacks
 * can therefore start and cancel timers, and the rest of the same frame follows the new state.
 */
#include "platform/core/time/TimerService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lollan {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Runs `frames` frames and returns the (1-based) frame numbers in which `ticks` grew.
std::vector<int> framesWithTicks(TimerService& timers, int frames, const int& ticks) {
    std::vector<int> out;
    for (int f = 1; f <= frames; ++f) {
        int before = ticks;
        timers.update(kFrame);
        // A frame with two ticks is listed twice, so an extra tick shows up in the comparison and
        // does not go unnoticed.
        for (int i = before; i < ticks; ++i) out.push_back(f);
    }
    return out;
}

TEST(TimerService, RepeatingTimerTicksOneIntervalAfterStartAndEveryIntervalAfter) {
    struct Case {
        double interval;
        std::vector<int> frames;  // over 200 frames of 1/60 s
    } cases[] = {
        {1.0, {60, 120, 180}},
        {0.5, {30, 60, 90, 120, 150, 180}},
        {1.25, {75, 150}},
    };
    // The expected frames are multiples of interval * 60: 1.25 s gives 75 and 150, and the next,
    // 225, lies beyond the 200 frames. Rounding in the summed frame times must not delay a tick by
    // a frame.
    for (const auto& c : cases) {
        TimerService timers;
        int ticks = 0;
        timers.start("t", c.interval, [&] { ++ticks; });
        EXPECT_EQ(framesWithTicks(timers, 200, ticks), c.frames) << c.interval;
        EXPECT_TRUE(timers.isRunning("t"));
    }
}

TEST(TimerService, OneShotTicksOnceThenIsGone) {
    TimerService timers;
    int ticks = 0;
    timers.startOnce("once", 0.5, [&] { ++ticks; });
    // 120 frames are 2 s, enough for four ticks if the timer repeated.
    EXPECT_EQ(framesWithTicks(timers, 120, ticks), std::vector<int>{30});
    EXPECT_FALSE(timers.isRunning("once"));
}

TEST(TimerService, LongFrameCatchesUpEveryIntervalInTimeOrder) {
    TimerService timers;
    std::vector<std::string> log;
    timers.start("a", 1.0, [&] { log.push_back("a@" + std::to_string(timers.now())); });
    timers.start("b", 1.5, [&] { log.push_back("b@" + std::to_string(timers.now())); });
    timers.update(3.2);
    // Both timers are due at 3.0, and a goes first. The last 0.2 s of the frame is kept, so a is
    // next due at 4.0 and not 4.2.
    EXPECT_EQ(log, (std::vector<std::string>{"a@1.000000", "b@1.500000", "a@2.000000", "a@3.000000", "b@3.000000"}));
    log.clear();
    timers.update(0.8);  // a is due at 4.0, b at 4.5
    EXPECT_EQ(log, std::vector<std::string>{"a@4.000000"});
    EXPECT_DOUBLE_EQ(timers.now(), 4.0);
}

TEST(TimerService, RestartReplacesAndCancelStops) {
    TimerService timers;
    int first = 0, second = 0;
    timers.start("t", 1.0, [&] { ++first; });
    timers.update(0.9);
    timers.start("t", 1.0, [&] { ++second; });  // due at 1.9 now, not 1.0
    // Time is now 1.4, past the 1.0 at which the first timer would have ticked had it survived the
    // restart.
    timers.update(0.5);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    timers.update(0.5);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(timers.cancel("t"));
    EXPECT_FALSE(timers.cancel("t"));
    EXPECT_FALSE(timers.isRunning("t"));
    timers.update(5.0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);
}

TEST(TimerService, CallbacksMayStartAndCancelTimers) {
    TimerService timers;
    std::vector<std::string> log;
    int countdown = 3;
    // A countdown that cancels itself at zero and starts a follow-up one-shot.
    timers.start("countdown", 1.0, [&] {
        // Counts down before logging, so the ticks at 1, 2 and 3 s write 2, 1 and 0. The one-shot
        // started at 3 s is due at 3.5, still within the single update(10.0) below.
        log.push_back("tick" + std::to_string(--countdown));
        if (countdown == 0) {
            timers.cancel("countdown");
            timers.startOnce("after", 0.5, [&] { log.push_back("after"); });
        }
    });
    // A timer that cancels another one due in the same frame.
    timers.start("killer", 4.0, [&] { timers.cancel("victim"); });
    // Due at the same 4.0 as the killer but started after it, so it is cancelled before its turn
    // and never logs.
    timers.start("victim", 4.0, [&] { log.push_back("victim"); });
    // A timer that restarts itself with a longer interval.
    int restarts = 0;
    // Captures itself by reference to hand itself to start() again, so the variable must outlive
    // the timer. The restart replaces the timer whose callback is still running.
    std::function<void()> grow = [&] {
        ++restarts;
        timers.start("grow", 2.0, grow);
    };
    timers.start("grow", 1.0, grow);

    timers.update(10.0);
    EXPECT_EQ(log, (std::vector<std::string>{"tick2", "tick1", "tick0", "after"}));
    EXPECT_FALSE(timers.isRunning("countdown"));
    EXPECT_FALSE(timers.isRunning("after"));
    EXPECT_FALSE(timers.isRunning("victim"));
    EXPECT_EQ(restarts, 5);  // at 1, 3, 5, 7, 9
}

TEST(TimerService, CancelAllFromACallbackStopsTheRestOfTheFrame) {
    TimerService timers;
    int other = 0;
    timers.start("first", 1.0, [&] { timers.cancelAll(); });
    timers.start("second", 1.0, [&] { ++other; });
    // Three intervals fit into this frame, but the first callback at 1.0 clears everything,
    // including the second timer due at that same moment.
    timers.update(3.0);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(timers.runningCount(), 0u);
}

}  // namespace
}  // namespace lollan
