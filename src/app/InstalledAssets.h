#pragma once
// Where an installed game keeps its assets: beside the binary's prefix, as
// <prefix>/games/lollan-words and <prefix>/share/games/lollan-words, so a
// package needs no setting and a build tree is never taken for an install.
#include <filesystem>
#include <optional>

namespace lollan {

// The installed asset folder of the binary `executable`, when it is there.
std::optional<std::filesystem::path> installedAssetDir(const std::filesystem::path& executable);
// The running binary's own path (from /proc/self/exe), or empty.
std::filesystem::path runningExecutable();

}  // namespace lollan
