/*
 * Runs a job on its own thread in repeated DoWork passes until a stop is requested, then publishes
 * the stopped flag, wakes waiters and calls OnStopped. Stopping is cooperative: Stop only raises a
 * flag that Run reads between passes, so a join lasts until the current pass returns.
 */
#include "puzzle/level/Worker.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"

namespace lollan {

Worker::~Worker() { StopAndJoin(); }

void Worker::StopAndJoin() {
    // False when the thread was never started or is already joined, which lets a derived
    // destructor and then the base one both call this.
    if (!thread.joinable()) return;
    Stop();
    if (thread.get_id() == std::this_thread::get_id()) {
        thread.detach();  // destroyed from its own OnStopped: nothing left to wait for
    } else {
        thread.join();
    }
}

void Worker::Run() {
    // Begin is inside the guard too: whatever fails, the poller must see Stopped.
    try {
        Begin();
        while (!Stopping()) DoWork();
    } catch (...) {
        // Waiters are released first; the exception then travels on to the handler in Start, which
        // logs it.
        SetStopped();
        throw;
    }
    SetStopped();
}

void Worker::Stop() {
    std::lock_guard<std::mutex> lock(stopLock);
    stopping = true;
}

bool Worker::Stopping() const {
    std::lock_guard<std::mutex> lock(stopLock);
    return stopping;
}

bool Worker::Stopped() const {
    std::lock_guard<std::mutex> lock(stopLock);
    return stopped;
}

float Worker::Progress() const {
    std::lock_guard<std::mutex> lock(progressLock);
    return progress;
}

void Worker::Progress(float value) {
    std::lock_guard<std::mutex> lock(progressLock);
    progress = value;
}

void Worker::SetStopped() {
    {
        // The lock ends with this block, before OnStopped runs, so the callback can call Stopped
        // or StopAndJoin without blocking on the same mutex.
        std::lock_guard<std::mutex> lock(stopLock);
        stopped = true;
    }
    stoppedChanged.notify_all();
    if (OnStopped) OnStopped();
}

bool Worker::WaitStopped(std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(stopLock);
    // The condition is tested before waiting and after each wake-up, so a stop that came earlier
    // returns at once.
    return stoppedChanged.wait_for(lock, timeout, [this] { return stopped; });
}

void Worker::Start() {
    thread = std::thread([this] {
        // An exception leaving a thread's function would end the whole program, so both handlers
        // stop it here.
        try {
            Run();
        } catch (const std::exception& e) {
            sharedLog().error(std::string("Background worker failed: ") + e.what());
        } catch (...) {
            sharedLog().error("Background worker failed");
        }
    });
}

}  // namespace lollan
