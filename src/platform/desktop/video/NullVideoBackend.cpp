/*
 * Hands out streams that carry a duration and a frame rate but no picture. Opening a clip tries a
 * length set by hand, then the fixed default when there is no asset source, then the WebM header,
 * and last the video module's probe, stopping at the first that answers. A failure comes back as a
 * stream in the Failed state holding the error text, not as a null pointer.
 */
#include "platform/desktop/video/NullVideoBackend.h"

#include "platform/desktop/video/AssetClipReader.h"
#include "platform/desktop/video/VideoModule.h"
#include "platform/desktop/video/WebmHeader.h"

namespace lollan {
namespace {

class NullVideoStream : public VideoStream {
public:
    // An empty error is what makes a stream Ready. state_ is declared after error_, so it tests
    // the member that has already received the text, not the moved-from argument.
    NullVideoStream(VideoClipInfo info, std::string error)
        : info_(info), error_(std::move(error)), state_(error_.empty() ? State::Ready : State::Failed) {}

    State state() const override { return state_; }
    VideoClipInfo info() const override { return info_; }
    std::string error() const override { return error_; }
    bool takePicture(double, RuntimeTexture&) override { return false; }
    // A failed stream is exhausted at any time asked; a ready 5 second clip is exhausted from 5.0
    // on.
    bool exhausted(double seconds) const override { return state_ != State::Ready || seconds >= info_.duration; }

private:
    VideoClipInfo info_;
    std::string error_;
    State state_;
};

}  // namespace

std::unique_ptr<VideoStream> NullVideoBackend::open(const std::string& clip) {
    VideoClipInfo info;
    if (auto it = lengths_.find(clip); it != lengths_.end()) {
        info.duration = it->second;
        return std::make_unique<NullVideoStream>(info, "");
    }
    if (assets_.empty()) {
        info.duration = defaultClipSeconds_;
        return std::make_unique<NullVideoStream>(info, "");
    }
    // A WebM clip's header says all this backend needs; anything else, and every
    // failure, goes to FFmpeg, which says why as real decoding would.
    if (assets_.contains(clip)) {
        if (const auto bytes = assets_.read(clip, kMaxMediaFileBytes)) {
            if (const auto header = readWebmHeader(*bytes)) {
                info.duration = header->duration;
                info.frameRate = header->frameRate;
                return std::make_unique<NullVideoStream>(info, "");
            }
        }
    }
    // Also reached when a WebM header could not be used; `info` still has its default values then.
    std::string error;
    VideoClipInfo probed;
    const VideoModuleApi* api = module_->api(error);
    if (!api) return std::make_unique<NullVideoStream>(info, error);
    if (!api->probe(assets_.root() / clip, probed, error, clipReaderOf(assets_)))
        return std::make_unique<NullVideoStream>(info, error);
    // No pictures here, only the clock.
    info.frameRate = probed.frameRate;
    info.duration = probed.duration > 0 ? probed.duration : defaultClipSeconds_;
    return std::make_unique<NullVideoStream>(info, "");
}

}  // namespace lollan
