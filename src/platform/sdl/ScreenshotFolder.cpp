/*
 * Works out where screenshots are written and hands out a file name for each. The constructor
 * fixes the folder once, so later changes to the environment have no effect on an existing object;
 * next() then walks a counter through that folder. Nothing is created on disk here, so making the
 * folder and writing the file are left to the caller.
 */
#include "platform/sdl/ScreenshotFolder.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace lollan {

ScreenshotFolder::ScreenshotFolder(std::filesystem::path dataFolder) : folder_(folderFor(dataFolder)) {}

std::optional<std::filesystem::path> ScreenshotFolder::picturesDir() {
    if (const char* env = std::getenv("XDG_PICTURES_DIR"); env && *env) return std::filesystem::path(env);
    std::filesystem::path config;
    const char* home = std::getenv("HOME");
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) config = xdg;
    else if (home && *home) config = std::filesystem::path(home) / ".config";
    else return std::nullopt;
    std::ifstream in(config / "user-dirs.dirs");
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_PICTURES_DIR=";
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // $HOME is the one variable expanded: with HOME=/home/u, "$HOME/Pics" becomes
        // /home/u/Pics, as substr(5) drops the five characters of $HOME.
        if (value.rfind("$HOME", 0) == 0) {
            if (!home) return std::nullopt;
            value = std::string(home) + value.substr(5);
        }
        if (value.empty() || value.front() != '/') return std::nullopt;
        return std::filesystem::path(value);
    }
    return std::nullopt;
}

std::filesystem::path ScreenshotFolder::folderFor(const std::filesystem::path& dataFolder) {
#ifdef _WIN32
    (void)dataFolder;
    return std::filesystem::path("C:/ScreenPic/");
#else
    if (auto pictures = picturesDir()) return *pictures / "ScreenPic";
    return dataFolder / "ScreenPic";
#endif
}

std::filesystem::path ScreenshotFolder::next() {
    std::error_code ec;
    for (;;) {
        // The counter moves on before the test and is kept between calls, so a second call gives a
        // new name even if the first file was never written.
        ++counter_;
        auto file = folder_ / ("screen" + std::to_string(counter_) + ".png");
        if (!std::filesystem::exists(file, ec)) return file;
    }
}

}  // namespace lollan
