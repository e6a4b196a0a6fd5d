/*
 * Works out the installed asset folder from the binary's path, and reads that path from the
 * system.
 */
#include "app/InstalledAssets.h"

#include <system_error>

namespace lollan {

std::optional<std::filesystem::path> installedAssetDir(const std::filesystem::path& executable) {
    if (executable.empty()) return std::nullopt;
    // For "/usr/games/lollan" the two parent steps give "/usr", so the result is
    // "/usr/share/games/lollan-words".
    const auto dir = executable.parent_path().parent_path() / "share" / "games" / "lollan-words";
    std::error_code ec;
    // The settings file is the proof of an install; a folder without it gives nullopt.
    if (!std::filesystem::is_regular_file(dir / "config" / "settings.json", ec)) return std::nullopt;
    return dir.lexically_normal();
}

std::filesystem::path runningExecutable() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path{} : self;
}

}  // namespace lollan
