// The entry point of the video module: built into the module alone, never into the game.
#include "platform/desktop/video/FfmpegClip.h"
#include "platform/desktop/video/FfmpegVideoBackend.h"
#include "platform/desktop/video/VideoModuleApi.h"

namespace {

std::unique_ptr<lollan::VideoStream> openClip(const std::filesystem::path& assetDir, const std::string& clip) {
    return lollan::FfmpegVideoBackend(assetDir).open(clip);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const lollan::VideoModuleApi* lollan_video_module() {
    static const lollan::VideoModuleApi api{lollan::VideoModuleApi::kAbi, &openClip, &lollan::FfmpegClip::probe};
    return &api;
}
