#pragma once
// Where the game's shipped files come from: today's asset folder, or one archive
// (assets.zip) as a phone's package carries them. An asset is named by its path below
// the source's root, so code keeps joining `root() / "scenes" / "Load.json"`; an
// archive answers for the paths below its own name as if it were that folder.
// Every read of an asset goes through here, bounded in size like any content read.
// A source is an immutable, cheap handle, safe to read from several threads.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/storage/AssetFile.h"  // the size caps of each kind of content

namespace lollan {

class AssetSource {
public:
    class Backend;

    // Reads any path as it is: tests and tools that name their files themselves.
    AssetSource();
    // The asset folder `folder`. Implicit: a folder is what every caller had before.
    AssetSource(std::filesystem::path folder);
    AssetSource(const char* folder) : AssetSource(std::filesystem::path(folder)) {}
    AssetSource(const std::string& folder) : AssetSource(std::filesystem::path(folder)) {}

    // The archive at `file`, its entries below root() == `file`; nullopt with `error`
    // set when it is missing or not a zip archive.
    static std::optional<AssetSource> openArchive(const std::filesystem::path& file, std::string& error);
    // A folder, or an archive when `path` is a regular file.
    static std::optional<AssetSource> open(const std::filesystem::path& path, std::string& error);

    // The folder (or archive) assets are named below; empty for the plain file system.
    const std::filesystem::path& root() const { return root_; }
    bool empty() const { return root_.empty(); }
    bool isArchive() const;

    // The asset's bytes, or nullopt (logged with the reason) when it is missing, not a
    // regular file, larger than `maxBytes`, outside the root or unreadable. A relative
    // `path` is taken below root().
    std::optional<std::string> read(const std::filesystem::path& path, std::size_t maxBytes) const;
    // Whether `path` names a regular file of the source; never logs.
    bool contains(const std::filesystem::path& path) const;

private:
    AssetSource(std::filesystem::path root, std::shared_ptr<const Backend> backend);
    std::filesystem::path resolved(const std::filesystem::path& path) const;

    std::filesystem::path root_;
    std::shared_ptr<const Backend> backend_;
};

// Far above the largest shipped image, sound, font or clip.
inline constexpr std::size_t kMaxMediaFileBytes = 64u * 1024 * 1024;

}  // namespace lollan
