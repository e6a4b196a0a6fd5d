/*
 * Settles where the player's files live once, in the constructor, and creates nothing until
 * ensureExists is called. Code that writes below path() needs that call to have returned true
 * first.
 */
#include "platform/core/storage/DataFolder.h"

#include <cstdlib>
#include <system_error>

#include "platform/core/Log.h"

namespace lollan {

namespace fs = std::filesystem;

std::optional<fs::path> DataFolder::defaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as unset; otherwise the path would become relative
    // to the working directory.
    if (xdg && *xdg) return fs::path(xdg) / "lollan-words";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "lollan-words";
    return std::nullopt;
}

DataFolder::DataFolder(Log& log, std::optional<fs::path> overridePath) : log_(log) {
    if (overridePath && !overridePath->empty()) {
        path_ = *overridePath;
    } else if (auto fallback = defaultPath()) {
        path_ = *fallback;
    } else {
        // No home at all (a bare service account): keep saves beside the process.
        path_ = fs::current_path() / "lollan-words";
        log_.warning("DataFolder: neither XDG_DATA_HOME nor HOME is set; using " + path_.string());
    }
}

bool DataFolder::ensureExists() const {
    std::error_code ec;
    // An existing folder returns early, so repeated calls are cheap and create nothing.
    if (fs::is_directory(path_, ec)) return true;
    fs::create_directories(path_, ec);
    if (ec || !fs::is_directory(path_)) {
        log_.error("DataFolder: cannot create " + path_.string() + ": " + ec.message());
        return false;
    }
    return true;
}

}  // namespace lollan
