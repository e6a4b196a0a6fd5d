/*
 * Checks where screenshots are saved and how their files are numbered. The folder lookup reads
 * process-wide environment variables, so the fixture records them before each test and puts them
 * back afterwards. Each test then points them into its own temporary directory, so the real
 * pictures folder plays no part.
 */
#include "platform/sdl/ScreenshotFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/TempDir.h"

namespace lollan {
namespace {

class Shots : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* v : {"XDG_PICTURES_DIR", "XDG_CONFIG_HOME", "HOME"}) {
            const char* old = std::getenv(v);
            // An unset variable is stored as nullopt rather than as an empty string, so TearDown
            // can unset it again instead of leaving it defined but empty.
            saved.emplace_back(v, old ? std::optional<std::string>(old) : std::nullopt);
        }
    }
    void TearDown() override {
        for (auto& [k, v] : saved) {
            if (v) setenv(k.c_str(), v->c_str(), 1);
            else unsetenv(k.c_str());
        }
    }
    lollan::testing::TempDir dir{"shots"};
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(Shots, FolderFollowsThePicturesDirElseTheDataFolder) {
    setenv("XDG_PICTURES_DIR", (dir / "Pics").c_str(), 1);
    EXPECT_EQ(ScreenshotFolder::folderFor(dir / "data"), dir / "Pics" / "ScreenPic");

    // The variable must go first, as it would win over the config file tried next.
    unsetenv("XDG_PICTURES_DIR");
    setenv("HOME", dir.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir / "cfg").c_str(), 1);
    dir.write("cfg/user-dirs.dirs", "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    EXPECT_EQ(ScreenshotFolder::folderFor(dir / "data"), dir / "Bilder" / "ScreenPic");

    // HOME still points at the temporary directory here, yet without the file the answer is the
    // data folder, not a guess under HOME.
    std::filesystem::remove(dir / "cfg" / "user-dirs.dirs");
    EXPECT_EQ(ScreenshotFolder::folderFor(dir / "data"), dir / "data" / "ScreenPic");
}

TEST_F(Shots, NamesCountFromOneAndNeverOverwrite) {
    setenv("XDG_PICTURES_DIR", dir.path().c_str(), 1);
    dir.write("ScreenPic/screen2.png", "earlier run");
    ScreenshotFolder shots(dir / "data");
    EXPECT_EQ(shots.next(), dir / "ScreenPic" / "screen1.png");
    // 2 is skipped because its file exists. The test writes nothing for 1 or 3, so the count
    // itself has to move on.
    EXPECT_EQ(shots.next(), dir / "ScreenPic" / "screen3.png");
    EXPECT_EQ(shots.next(), dir / "ScreenPic" / "screen4.png");
}

}  // namespace
}  // namespace lollan
