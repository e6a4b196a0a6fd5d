#pragma once
// The length and picture rate a WebM (Matroska) clip declares in its header, read
// without FFmpeg: the headless backend needs no more, and loading the video module for
// it mapped FFmpeg's hundred-odd libraries into every headless first run.
#include <optional>
#include <string_view>

#include "platform/services/video/VideoBackend.h"

namespace lollan {

// The segment's declared duration and its first video track's frame rate (0 when the
// track does not say), or nothing when `bytes` is not a WebM clip with a video track
// and a duration in its header.
std::optional<VideoClipInfo> readWebmHeader(std::string_view bytes);

}  // namespace lollan
