#pragma once
// Named timers on game time. The first tick comes one interval after start; a
// repeating timer whose interval was passed several times by one frame ticks
// once per interval passed, in time order with the other timers. Starting a
// name that runs replaces it; callbacks may start and cancel timers freely.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lollan {

class TimerService {
public:
    using Callback = std::function<void()>;

    // Repeating timer. An interval <= 0 ticks once per update.
    void start(const std::string& name, double interval, Callback callback);
    // One-shot timer: ticks once, `delay` seconds from now, then is gone.
    void startOnce(const std::string& name, double delay, Callback callback);

    // Both return whether a timer of that name was running.
    bool cancel(const std::string& name);
    void cancelAll();

    bool isRunning(const std::string& name) const;
    std::size_t runningCount() const { return timers_.size(); }

    // What runs, by name: for diagnostics and the automation dump.
    struct Running {
        std::string name;
        double interval = 0.0;
        double nextIn = 0.0;  // seconds until its next tick
        bool repeat = true;
    };
    std::vector<Running> running() const;

    // Time since the service was made; during a tick, the tick's own time.
    double now() const { return now_; }

    void update(double dt);

private:
    struct Timer {
        double interval = 0.0;
        double due = 0.0;
        bool repeat = true;
        std::uint64_t order = 0;  // start order, breaks ties between equal due times
        Callback callback;
    };

    void add(const std::string& name, double interval, Callback callback, bool repeat);

    std::map<std::string, std::shared_ptr<Timer>> timers_;
    double now_ = 0.0;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace lollan
