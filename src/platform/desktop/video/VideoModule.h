#pragma once
// Opens the video module (lollan-video.so: the FFmpeg decoder) the first time it is
// asked for, from any thread, and keeps it for the rest of the run. Looked for beside
// the executable, then under lib/games/lollan-words of its prefix, then where the build put it.
#include <mutex>
#include <string>

#include "platform/desktop/video/VideoModuleApi.h"

namespace lollan {

class VideoModule {
public:
    VideoModule() = default;
    VideoModule(const VideoModule&) = delete;
    VideoModule& operator=(const VideoModule&) = delete;

    // The module's table, null when it cannot be loaded; `error` then says why.
    const VideoModuleApi* api(std::string& error);

    // Whether any VideoModule has loaded it into this process (for the start's checks).
    static bool loadedInProcess();

private:
    std::once_flag once_;
    const VideoModuleApi* api_ = nullptr;
    std::string error_;
};

}  // namespace lollan
