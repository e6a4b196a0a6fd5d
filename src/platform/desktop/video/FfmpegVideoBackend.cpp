/*
 * Plays a clip through a worker thread that decodes into a short queue, from which the game takes
 * pictures by time. The worker opens the clip, waits for room in the queue, decodes without
 * holding the lock and queues the result; takePicture() hands over the newest due picture and
 * returns used pixel buffers for the worker to fill again. The game's position flows back the same
 * way, so the worker can drop pictures that are already over. One mutex guards this exchange, and
 * destroying the stream stops and joins the worker.
 */
#include "platform/desktop/video/FfmpegVideoBackend.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/core/widgets/RuntimeTexture.h"
#include "platform/desktop/video/FfmpegClip.h"

namespace lollan {
namespace {

class FfmpegVideoStream : public VideoStream {
public:
    FfmpegVideoStream(std::filesystem::path file, ClipReader read)
        : read_(std::move(read)), worker_([this, f = std::move(file)] { run(f); }) {}

    ~FfmpegVideoStream() override {
        {
            // Set under the lock, so the worker cannot check stop_, miss the change and then sleep
            // through the notification.
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        // This may wait for the open or the single decode in progress, since the worker looks at
        // stop_ only between pictures.
        worker_.join();
    }

    State state() const override {
        std::lock_guard lock(mutex_);
        return state_;
    }
    VideoClipInfo info() const override {
        std::lock_guard lock(mutex_);
        return info_;
    }
    std::string error() const override {
        std::lock_guard lock(mutex_);
        return error_;
    }

    // With pictures at 1.00, 1.04 and 1.08 queued and a time of 1.05, the one at 1.04 is handed
    // over, 1.00 is skipped and 1.08 stays. False means that nothing new is due and the target is
    // unchanged.
    bool takePicture(double seconds, RuntimeTexture& target) override {
        std::lock_guard lock(mutex_);
        // Recorded even when nothing is handed over, because the worker judges lateness by it.
        position_ = seconds;
        // The newest picture already due; the very first one shows at once.
        std::size_t due = 0;
        bool any = false;
        for (std::size_t i = 0; i < queue_.size(); ++i) {
            if (queue_[i].seconds <= seconds || (!handedAny_ && i == 0)) {
                due = i;
                any = true;
            } else {
                break;
            }
        }
        if (!any) return false;
        Picture& p = queue_[due];
        // info_ is already filled here: the worker sets it under the same lock that queues the
        // first picture.
        target.swapPicture(info_.width, info_.height, p.pixels);
        lastHanded_ = p.seconds;
        handedAny_ = true;
        // What the texture held, and every skipped picture, go back to the worker.
        if (!p.pixels.empty()) spare_.push_back(std::move(p.pixels));
        for (std::size_t i = 0; i < due; ++i) spare_.push_back(std::move(queue_[i].pixels));
        queue_.erase(queue_.begin(), queue_.begin() + std::ptrdiff_t(due) + 1);
        wake_.notify_all();
        return true;
    }

    bool exhausted(double seconds) const override {
        std::lock_guard lock(mutex_);
        if (!ended_ || !queue_.empty()) return false;
        // The last picture keeps its full time on show: at 25 frames a second, one handed over at
        // 9.96 s lasts until 10.00 s.
        const double hold = info_.frameRate > 0 ? 1.0 / info_.frameRate : 0.0;
        return !handedAny_ || seconds >= lastHanded_ + hold;
    }

private:
    struct Picture {
        double seconds = 0.0;
        std::vector<std::uint32_t> pixels;
    };

    void fail(const std::string& why) {
        std::lock_guard lock(mutex_);
        state_ = State::Failed;
        error_ = why;
    }

    // The worker's whole life. The clip belongs to this thread alone, so decoding needs no lock;
    // the lock is taken only to touch the shared fields.
    void run(const std::filesystem::path& file) {
        FfmpegClip clip;
        std::string why;
        if (!clip.open(file, why, read_)) {
            fail(why);
            return;
        }
        const double frame = clip.info().frameRate > 0 ? 1.0 / clip.info().frameRate : 0.0;
        for (;;) {
            std::vector<std::uint32_t> buffer;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return stop_ || queue_.size() < FfmpegVideoBackend::kQueuedPictures; });
                if (stop_) return;
                if (!spare_.empty()) {
                    buffer = std::move(spare_.back());
                    spare_.pop_back();
                }
            }
            double at = 0.0;
            // A picture whose time is over before the game reaches it is decoded
            // (later pictures need it) but never converted or queued.
            bool late = false;
            // next() must be called without the lock, as this callback takes the same
            // non-recursive mutex.
            const auto r = clip.next(buffer, at, [&](double t) {
                std::lock_guard lock(mutex_);
                // With frames of 0.04 s and the game at 2.00 s, a picture at 1.95 ends at 1.99 and
                // is late, while one at 1.97 is kept. While Opening nothing is late, so a first
                // picture always gets through.
                late = state_ == State::Ready && t + frame < position_;
                return !late;
            });
            std::lock_guard lock(mutex_);
            if (r == FfmpegClip::Result::Picture) {
                if (late) {
                    spare_.push_back(std::move(buffer));
                    continue;
                }
                queue_.push_back({at, std::move(buffer)});
                // Ready waits for a decoded picture, not just for readable headers.
                if (state_ == State::Opening) {
                    info_ = clip.info();
                    state_ = State::Ready;
                }
                continue;
            }
            // The end, or damage past the first picture: what was decoded still plays.
            if (state_ == State::Opening) {
                state_ = State::Failed;
                error_ = r == FfmpegClip::Result::End ? "no picture in it" : clip.error();
            } else if (r == FfmpegClip::Result::Error) {
                error_ = clip.error();
            }
            // Pictures may still be queued now; exhausted() waits until they are taken.
            ended_ = true;
            return;
        }
    }

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    State state_ = State::Opening;
    VideoClipInfo info_;
    std::string error_;
    std::deque<Picture> queue_;
    std::vector<std::vector<std::uint32_t>> spare_;
    double position_ = 0.0;
    double lastHanded_ = 0.0;
    bool handedAny_ = false;
    bool ended_ = false;
    bool stop_ = false;
    ClipReader read_;
    std::thread worker_;  // last: starts once everything above exists
};

}  // namespace

// Returns at once; a clip that cannot be opened shows up later as the Failed state.
std::unique_ptr<VideoStream> FfmpegVideoBackend::open(const std::string& clip) {
    return std::make_unique<FfmpegVideoStream>(root_ / clip, read_);
}

}  // namespace lollan
