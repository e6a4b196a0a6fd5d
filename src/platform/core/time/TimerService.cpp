#include "platform/core/time/TimerService.h"

#include <algorithm>

namespace lollan {

namespace {

// Frame deltas are sums of fractions like 1/60; a tick that is due within this
// much of the frame's end belongs to that frame.
constexpr double kTolerance = 1e-9;

}  // namespace

void TimerService::add(const std::string& name, double interval, Callback callback, bool repeat) {
    auto timer = std::make_shared<Timer>();
    timer->interval = interval;
    timer->due = now_ + std::max(interval, 0.0);
    timer->repeat = repeat;
    timer->order = nextOrder_++;
    timer->callback = std::move(callback);
    timers_[name] = std::move(timer);
}

void TimerService::start(const std::string& name, double interval, Callback callback) {
    add(name, interval, std::move(callback), true);
}

void TimerService::startOnce(const std::string& name, double delay, Callback callback) {
    add(name, delay, std::move(callback), false);
}

bool TimerService::cancel(const std::string& name) { return timers_.erase(name) != 0; }

void TimerService::cancelAll() { timers_.clear(); }

bool TimerService::isRunning(const std::string& name) const { return timers_.count(name) != 0; }

void TimerService::update(double dt) {
    const double end = now_ + std::max(dt, 0.0);
    for (;;) {
        // The earliest tick due by the end of this frame, across all timers.
        auto next = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            const Timer& t = *it->second;
            if (t.due > end + kTolerance) continue;
            if (next == timers_.end() || t.due < next->second->due ||
                (t.due == next->second->due && t.order < next->second->order)) {
                next = it;
            }
        }
        if (next == timers_.end()) break;

        std::shared_ptr<Timer> timer = next->second;  // keeps the callback alive
        now_ = std::clamp(timer->due, now_, end);
        if (!timer->repeat) {
            timers_.erase(next);
        } else if (timer->interval > 0.0) {
            timer->due += timer->interval;
        } else {
            timer->due = end + 2 * kTolerance;  // once per frame
        }
        if (timer->callback) timer->callback();
    }
    now_ = end;
}

}  // namespace lollan

namespace lollan {

std::vector<TimerService::Running> TimerService::running() const {
    std::vector<Running> out;
    out.reserve(timers_.size());
    for (const auto& [name, t] : timers_) out.push_back({name, t->interval, t->due - now_, t->repeat});
    return out;
}

}  // namespace lollan
