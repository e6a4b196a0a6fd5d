// Every asset is read through AssetSource, or a phone, whose assets live inside its
// package, would miss it. This reads the game's sources for the calls that open a
// file by path; each file allowed one says why its file is no asset.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct OpeningCall {
    std::string call;
    // Source files (below src/) allowed the call, with the reason.
    std::map<std::string, std::string> allowed;
};

const std::vector<OpeningCall> kCalls = {
    {"std::ifstream",
     {{"platform/desktop/device/DesktopDevice.cpp", "the machine id of the OS"},
      {"platform/sdl/ScreenshotFolder.cpp", "the player's folder settings"},
      {"app/ScriptRunner.cpp", "a script named on the command line"},
      {"puzzle/controller/PuzzleController.cpp", "an older save in the data folder"}}},
    {"fopen(", {{"net/HTTPDownLoad.cpp", "the download's target in the data folder"}}},
    {"readAssetFile(",
     {{"platform/core/storage/AssetFile.h", "its declaration"},
      {"platform/core/storage/AssetFile.cpp", "its definition"},
      {"platform/core/storage/AssetSource.cpp", "the folder source itself"},
      {"state/PlayerBackup.cpp", "a backup file the player names"}}},
    {"IMG_Load(", {}},
    {"Mix_LoadWAV(", {}},
    {"Mix_LoadMUS(", {}},
    {"TTF_OpenFont(", {}},
    {"SDL_RWFromFile(", {}},
    // Only over the source's bytes (a custom input), never a path.
    {"avformat_open_input(", {{"platform/desktop/video/FfmpegClip.cpp", "its input is an AVIOContext"}}},
};

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(AssetReads, NoSourceOpensAnAssetByPath) {
    const fs::path src = fs::path(LOLLAN_TEST_DIR).parent_path() / "src";
    ASSERT_TRUE(fs::is_directory(src)) << src;
    std::map<std::string, std::set<std::string>> found;  // call -> files
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        const auto ext = e.path().extension();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        ++files;
        const std::string text = readAll(e.path());
        const std::string name = e.path().lexically_relative(src).generic_string();
        for (const auto& c : kCalls) {
            if (text.find(c.call) != std::string::npos) found[c.call].insert(name);
        }
    }
    ASSERT_GT(files, 100) << "the sources were not found";
    for (const auto& c : kCalls) {
        for (const auto& file : found[c.call]) {
            EXPECT_TRUE(c.allowed.count(file)) << file << " calls " << c.call << ": read assets through AssetSource";
        }
        for (const auto& [file, why] : c.allowed) {
            EXPECT_TRUE(found[c.call].count(file))
                << file << " no longer calls " << c.call << "; drop it from the list";
        }
    }
    const std::string clip = readAll(src / "platform/desktop/video/FfmpegClip.cpp");
    EXPECT_NE(clip.find("avio_alloc_context("), std::string::npos);
    EXPECT_NE(clip.find("AVFMT_FLAG_CUSTOM_IO"), std::string::npos);
}

}  // namespace
