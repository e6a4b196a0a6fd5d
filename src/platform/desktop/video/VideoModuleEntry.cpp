// The entry point of the video module: built into the module alone, never into the game.
#include "platform/desktop/video/FfmpegClip.h"
#include "platform/desktop/video/FfmpegVideoBackend.h"
#include "platform/desktop/video/VideoModuleApi.h"

namespace {

std::unique_ptr<lollan::VideoStream> openClip(const lollan::ClipReader& read, const std::filesystem::path& root,
                                              const std::string& clip) {
    return lollan::FfmpegVideoBackend(read, root).open(clip);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const lollan::VideoModuleApi* lollan_video_module() {
    static const lollan::VideoModuleApi api{lollan::VideoModuleApi::kAbi, &openClip,
                                            &lollan::FfmpegClip::quietLibraries, &lollan::FfmpegClip::probe};
    return &api;
}
