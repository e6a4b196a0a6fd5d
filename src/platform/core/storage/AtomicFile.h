#pragma once
// Whole-file replacement that a crash cannot tear: the bytes go to a temp file
// beside the target, which is fsynced and renamed over the target, and then the
// folder is fsynced so the rename itself is durable. On any failure the old
// file is left as it was, the temp file is removed and the error is logged.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lollan {

class AtomicFile {
public:
    // The temp file used for `target`: "<name>.tmp" in the same folder.
    static std::filesystem::path tempPathFor(const std::filesystem::path& target);

    // Returns true when `target` now holds exactly `bytes`. On false, `error`
    // (if given) receives the reason.
    static bool write(const std::filesystem::path& target, std::string_view bytes,
                      std::string* error = nullptr);
    // The same for a file given as consecutive pieces (written with writev).
    static bool write(const std::filesystem::path& target, const std::vector<std::string_view>& pieces,
                      std::string* error = nullptr);

    // The whole file, or nullopt if it does not exist or cannot be read
    // (a read failure other than "absent" is logged).
    static std::optional<std::string> read(const std::filesystem::path& path);

    // Moves an unreadable file out of the way as "<stem>.unreadable-<stamp><ext>",
    // adding "-2", "-3", ... when that name is taken. Returns the new path.
    static std::optional<std::filesystem::path> moveAside(const std::filesystem::path& path,
                                                          const std::string& stamp);
    // The free name that moveAside / keepAside would use.
    static std::filesystem::path asideName(const std::filesystem::path& folder,
                                           const std::string& stem, const std::string& stamp,
                                           const std::string& ext);
};

}  // namespace lollan
