#pragma once
// One video file decoded picture by picture with FFmpeg (libavformat, libavcodec,
// libswscale), on whichever thread calls it. Pictures come out as RuntimeTexture
// pixels (0xAARRGGBB words) at the clip's own size. The FFmpeg types stay inside
// the .cpp so nothing else sees their headers.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/video/ClipReader.h"
#include "platform/services/video/VideoBackend.h"

namespace lollan {

class FfmpegClip {
public:
    FfmpegClip();
    ~FfmpegClip();
    FfmpegClip(const FfmpegClip&) = delete;
    FfmpegClip& operator=(const FfmpegClip&) = delete;

    // Opens the container and the decoder of its best video stream. False with
    // `error` set when the file is missing, is not a video or has no decoder here.
    // The file's bytes come from `read`, so a clip inside an archive plays as one in a folder.
    bool open(const std::filesystem::path& file, std::string& error, const ClipReader& read);
    // Valid after a successful open().
    const VideoClipInfo& info() const;

    enum class Result { Picture, End, Error };
    // Decodes the next picture. Its time in seconds from the clip's start goes into
    // `seconds`; `wanted(seconds)` false skips the colour conversion (a picture that
    // is already late), and `pixels` is then left as it was.
    Result next(std::vector<std::uint32_t>& pixels, double& seconds, const std::function<bool(double)>& wanted = {});
    // Why the last next() gave Error.
    const std::string& error() const;

    // FFmpeg's own chatter would land on stderr beside our log; what matters reaches
    // our log through the errors we return. Its owner calls this once, before any clip.
    static void quietLibraries();

    // The header's facts without a decoder running (what the null backend needs).
    static bool probe(const std::filesystem::path& file, VideoClipInfo& info, std::string& error,
                      const ClipReader& read);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace lollan
