/*
 * Opens clips through the video module without making the caller wait for it. open() starts a task
 * that gets the module's interface and asks it for a stream, and returns a PendingStream that
 * forwards to the result once it is there. If the module is not available the task yields a
 * FailedStream, so the caller learns of it through state() and error() as with other failures.
 */
#include "platform/desktop/video/ModuleVideoBackend.h"

#include <chrono>
#include <future>

#include "platform/desktop/video/AssetClipReader.h"
#include "platform/desktop/video/VideoModule.h"

namespace lollan {
namespace {

// A stream whose real one comes from the module once the worker has loaded it.
class PendingStream : public VideoStream {
public:
    explicit PendingStream(std::future<std::unique_ptr<VideoStream>> pending) : pending_(std::move(pending)) {}

    State state() const override {
        const VideoStream* s = real();
        return s ? s->state() : State::Opening;
    }
    VideoClipInfo info() const override {
        const VideoStream* s = real();
        return s ? s->info() : VideoClipInfo{};
    }
    std::string error() const override {
        const VideoStream* s = real();
        return s ? s->error() : std::string();
    }
    bool takePicture(double seconds, RuntimeTexture& target) override {
        VideoStream* s = real();
        return s && s->takePicture(seconds, target);
    }
    // False while the real stream is pending, so a clip still loading is not taken for a finished
    // one.
    bool exhausted(double seconds) const override {
        const VideoStream* s = real();
        return s && s->exhausted(seconds);
    }

private:
    // Polls with a zero wait, so it never blocks. A future gives its result only once and is
    // invalid afterwards, hence the valid() check and the copy kept in real_. There is no lock, so
    // calls must not overlap.
    VideoStream* real() const {
        if (!real_ && pending_.valid() && pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            real_ = pending_.get();
        }
        return real_.get();
    }

    // A future from std::async waits in its destructor, so dropping this stream early waits for
    // the task to finish.
    mutable std::future<std::unique_ptr<VideoStream>> pending_;
    mutable std::unique_ptr<VideoStream> real_;
};

// What a clip gives when the module cannot be had.
class FailedStream : public VideoStream {
public:
    explicit FailedStream(std::string error) : error_(std::move(error)) {}
    State state() const override { return State::Failed; }
    VideoClipInfo info() const override { return {}; }
    std::string error() const override { return error_; }
    bool takePicture(double, RuntimeTexture&) override { return false; }
    // No picture will ever come, so there is nothing to wait for.
    bool exhausted(double) const override { return true; }

private:
    std::string error_;
};

}  // namespace

ModuleVideoBackend::ModuleVideoBackend(AssetSource assets)
    : assets_(std::move(assets)), module_(std::make_shared<VideoModule>()) {}

ModuleVideoBackend::~ModuleVideoBackend() = default;

std::unique_ptr<VideoStream> ModuleVideoBackend::open(const std::string& clip) {
    // The captures are copies, and the shared pointer keeps the module object alive while the task
    // runs, even if the backend is gone.
    auto work = [module = module_, assets = assets_, clip]() -> std::unique_ptr<VideoStream> {
        std::string error;
        const VideoModuleApi* api = module->api(error);
        if (!api) return std::make_unique<FailedStream>(error);
        return api->open(clipReaderOf(assets), assets.root(), clip);
    };
    // The async policy is required: a deferred task would never become ready under the zero wait
    // in real(), and the stream would stay Opening.
    return std::make_unique<PendingStream>(std::async(std::launch::async, std::move(work)));
}

}  // namespace lollan
