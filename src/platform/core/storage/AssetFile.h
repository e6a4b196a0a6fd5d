#pragma once
// The one reader of the game's own content files (level files, the pack list,
// scenes, the word lists). Content is a regular file of bounded size: anything else
// under its name (a device, a FIFO, a folder, a symlink to one of them) is
// refused with a log line before a byte is read, and a file is never read past
// `maxBytes`, so a damaged install can neither stall the game nor fill memory.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace lollan {

// Far above any shipped file of each kind.
inline constexpr std::size_t kMaxLevelFileBytes = 64 * 1024;
inline constexpr std::size_t kMaxPacksFileBytes = 4 * 1024 * 1024;
inline constexpr std::size_t kMaxSceneFileBytes = 4 * 1024 * 1024;
inline constexpr std::size_t kMaxWordListBytes = 32 * 1024 * 1024;

// The file's contents, or nullopt (logged with the reason) when it is missing,
// not a regular file, larger than `maxBytes` or unreadable.
std::optional<std::string> readAssetFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace lollan
