#pragma once
// A background job with lock-guarded stop flags. Run() is the thread's entry point: Begin,
// then DoWork while not stopping, then SetStopped (also when DoWork throws).
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace lollan {

class Worker {
public:
    Worker() = default;
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    // Asks a running thread to stop and joins it.
    virtual ~Worker();

    void Run();
    void Stop();

    bool Stopping() const;
    bool Stopped() const;
    float Progress() const;
    void Progress(float value);

    // Runs Run() on a thread of its own; an exception escaping DoWork is logged there.
    // Call at most once.
    void Start();
    // Waits until SetStopped has run or the timeout passes; true when stopped.
    bool WaitStopped(std::chrono::milliseconds timeout) const;

    // Invoked on the worker's thread right after it stopped; may be empty.
    std::function<void()> OnStopped;

protected:
    virtual void DoWork() = 0;
    virtual void Begin() {}
    virtual void SetStopped();

    // Derived classes whose members DoWork touches call this first in their destructor,
    // so the thread is gone before those members are.
    void StopAndJoin();

    mutable std::mutex stopLock;
    mutable std::mutex progressLock;
    bool stopping = false;
    bool stopped = false;
    float progress = 0.0f;

private:
    mutable std::condition_variable stoppedChanged;
    std::thread thread;
};

}  // namespace lollan
