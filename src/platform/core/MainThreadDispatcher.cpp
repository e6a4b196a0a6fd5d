/*
 * Hands actions from any thread to the main thread through a queue guarded by a mutex.
 */
#include "platform/core/MainThreadDispatcher.h"

#include <utility>

namespace lollan {

void MainThreadDispatcher::post(Action action) {
    if (!action) return;
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(action));
}

void MainThreadDispatcher::update() {
    std::vector<Action> batch;
    {
        std::lock_guard lock(mutex_);
        // The swap lets actions run unlocked, so they may post without deadlock.
        batch.swap(queue_);
    }
    for (auto& action : batch) action();
}

std::size_t MainThreadDispatcher::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace lollan
