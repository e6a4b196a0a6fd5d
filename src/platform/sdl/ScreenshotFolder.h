#pragma once
// Where the Q-key screenshots go: "C:/ScreenPic/" on Windows; elsewhere
// $XDG_PICTURES_DIR/ScreenPic/ (the variable, or its entry in user-dirs.dirs),
// else ScreenPic/ in the data folder. Files are "screen" + counter + ".png", the
// counter from 1; numbers whose file already exists are skipped, so an earlier
// run's pictures are never overwritten.
#include <filesystem>
#include <optional>

namespace lollan {

class ScreenshotFolder {
public:
    explicit ScreenshotFolder(std::filesystem::path dataFolder);

    // The folder from the environment rule above.
    static std::filesystem::path folderFor(const std::filesystem::path& dataFolder);
    // XDG_PICTURES_DIR from the environment or user-dirs.dirs; nullopt when unset.
    static std::optional<std::filesystem::path> picturesDir();

    const std::filesystem::path& folder() const { return folder_; }
    // The next free file name; does not create anything.
    std::filesystem::path next();

private:
    std::filesystem::path folder_;
    int counter_ = 0;
};

}  // namespace lollan
