/*
 * Collects shared references in a queue under the mutex; one worker thread swaps the queue out and
 * clears it unlocked, so a slow destructor does not block release.
 */
#include "net/BackgroundReleaser.h"

namespace lollan {

// thread_ is the last member, so the mutex, queue and flag exist before run starts.
BackgroundReleaser::BackgroundReleaser() : thread_([this] { run(); }) {}

BackgroundReleaser::~BackgroundReleaser() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void BackgroundReleaser::release(std::shared_ptr<void> object) {
    if (!object) return;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(object));
    }
    wake_.notify_all();
}

void BackgroundReleaser::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        std::vector<std::shared_ptr<void>> batch;
        batch.swap(queue_);
        // Stopping alone does not end the loop: a non-empty batch is cleared first, and the next
        // pass exits.
        if (batch.empty() && stopping_) return;
        lock.unlock();
        batch.clear();  // the destructors run here, off the caller's thread
        lock.lock();
    }
}

}  // namespace lollan
