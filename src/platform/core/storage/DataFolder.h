#pragma once
// The player's data folder: prefs.json, save.json and anything kept aside.
#include <filesystem>
#include <optional>
#include <string>

namespace lollan {

class Log;

class DataFolder {
public:
    // `override` (the --data-dir option) wins; else $XDG_DATA_HOME/lollan-words,
    // else $HOME/.local/share/lollan-words. An empty override counts as none.
    explicit DataFolder(Log& log, std::optional<std::filesystem::path> overridePath = std::nullopt);

    // The default location from the environment, without creating anything;
    // nullopt when neither XDG_DATA_HOME nor HOME is set.
    static std::optional<std::filesystem::path> defaultPath();

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path file(const std::string& name) const { return path_ / name; }

    // Creates the folder (and parents) if missing; logs and returns false on failure.
    bool ensureExists() const;

private:
    Log& log_;
    std::filesystem::path path_;
};

}  // namespace lollan
