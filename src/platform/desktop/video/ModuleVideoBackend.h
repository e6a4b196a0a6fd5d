#pragma once
// The desktop's video backend: FFmpeg's decoder, reached through the video module.
// The first open() loads the module on a worker thread, so neither the start nor the
// frame that opens the intro waits for FFmpeg's libraries to be mapped and linked;
// until then the stream reports Opening, as any stream does while it reads headers.
#include <filesystem>
#include <memory>

#include "platform/core/storage/AssetSource.h"
#include "platform/services/video/VideoBackend.h"

namespace lollan {

class VideoModule;

class ModuleVideoBackend : public VideoBackend {
public:
    explicit ModuleVideoBackend(AssetSource assets);
    ~ModuleVideoBackend() override;

    std::unique_ptr<VideoStream> open(const std::string& clip) override;
    const char* name() const override { return "ffmpeg"; }

private:
    AssetSource assets_;
    std::shared_ptr<VideoModule> module_;
};

}  // namespace lollan
