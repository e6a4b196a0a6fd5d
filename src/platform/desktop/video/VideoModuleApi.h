#pragma once
// What the video module (the FFmpeg decoder, a shared module of its own) offers the
// game: one C entry point handing back a table of these. The game opens the module
// only when a clip is opened, so starting it does not load FFmpeg's libraries.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/services/video/VideoBackend.h"

namespace lollan {

struct VideoModuleApi {
    // Bumped whenever this table changes, so a stale module is refused, not called.
    static constexpr int kAbi = 1;
    int abi = kAbi;
    // What FfmpegVideoBackend(assetDir).open(clip) gives.
    std::unique_ptr<VideoStream> (*open)(const std::filesystem::path& assetDir, const std::string& clip) = nullptr;
    // What FfmpegClip::probe gives.
    bool (*probe)(const std::filesystem::path& file, VideoClipInfo& info, std::string& error) = nullptr;
};

}  // namespace lollan

// The module's one exported symbol.
extern "C" const lollan::VideoModuleApi* lollan_video_module();
