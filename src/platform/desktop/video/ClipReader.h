#pragma once
// How the decoder gets a clip's bytes: the game's asset source reads them, so the
// video module (which links FFmpeg, not the game's storage) plays a clip from a
// folder or an archive alike. Null when the clip is missing or unreadable.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace lollan {

using ClipReader = std::function<std::optional<std::string>(const std::filesystem::path& file)>;

}  // namespace lollan
