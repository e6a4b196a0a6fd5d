#pragma once
// Video decoded by FFmpeg on a worker thread per stream, a few pictures ahead of
// game time in a small queue, so opening a file or a slow picture never holds up
// a frame. The main thread takes the picture due now; pictures that fall behind
// are skipped before their colour conversion.
#include <filesystem>

#include "platform/desktop/video/ClipReader.h"
#include "platform/services/video/VideoBackend.h"

namespace lollan {

class FfmpegVideoBackend : public VideoBackend {
public:
    // Pictures decoded ahead of the one on show.
    static constexpr std::size_t kQueuedPictures = 3;

    // Clips named below `root`, their bytes from `read`.
    FfmpegVideoBackend(ClipReader read, std::filesystem::path root) : read_(std::move(read)), root_(std::move(root)) {}

    std::unique_ptr<VideoStream> open(const std::string& clip) override;
    const char* name() const override { return "ffmpeg"; }

private:
    ClipReader read_;
    std::filesystem::path root_;
};

}  // namespace lollan
