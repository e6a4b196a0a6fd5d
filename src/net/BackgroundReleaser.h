#pragma once
// Lets go of objects on a thread of its own, so a destructor that waits for a
// worker (a download joining its thread) never holds up a frame. Whatever is
// still queued is released before the releaser itself goes.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace lollan {

class BackgroundReleaser {
public:
    BackgroundReleaser();
    ~BackgroundReleaser();
    BackgroundReleaser(const BackgroundReleaser&) = delete;
    BackgroundReleaser& operator=(const BackgroundReleaser&) = delete;

    // Takes this reference; if it was the last, the object is destroyed on the
    // releaser's thread. Returns at once.
    void release(std::shared_ptr<void> object);

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::shared_ptr<void>> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace lollan
