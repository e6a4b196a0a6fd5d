#pragma once
// Runs actions posted from any thread on the main thread, during the next frame,
// in the order they were posted.
#include <functional>
#include <mutex>
#include <vector>

namespace lollan {

class MainThreadDispatcher {
public:
    using Action = std::function<void()>;

    void post(Action action);

    // Called once per frame on the main thread. Actions posted while running
    // wait for the next frame, so a chain of posts cannot starve the frame.
    void update();

    std::size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<Action> queue_;
};

}  // namespace lollan
