#pragma once
// What the video module (the FFmpeg decoder, a shared module of its own) offers the
// game: one C entry point handing back a table of these. The game opens the module
// only when a clip is opened, so starting it does not load FFmpeg's libraries.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/desktop/video/ClipReader.h"
#include "platform/services/video/VideoBackend.h"

namespace lollan {

struct VideoModuleApi {
    // Bumped whenever this table changes, so a stale module is refused, not called.
    static constexpr int kAbi = 3;
    int abi = kAbi;
    // What FfmpegVideoBackend(read, root).open(clip) gives.
    std::unique_ptr<VideoStream> (*open)(const ClipReader& read, const std::filesystem::path& root,
                                         const std::string& clip) = nullptr;
    // FfmpegClip::quietLibraries: the loader calls it once, before the first clip.
    void (*quiet)() = nullptr;
    // What FfmpegClip::probe gives.
    bool (*probe)(const std::filesystem::path& file, VideoClipInfo& info, std::string& error,
                  const ClipReader& read) = nullptr;
};

}  // namespace lollan

// The module's one exported symbol.
extern "C" const lollan::VideoModuleApi* lollan_video_module();
