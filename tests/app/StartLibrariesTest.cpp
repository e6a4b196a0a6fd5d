// What the game's start maps, from the dynamic loader's own report of every object it
// opens (LD_DEBUG=files), those opened with dlopen included.
#include "GameFixture.h"

namespace lollan::test {
namespace {

using StartLibraries = GameFixture;

// A "file=NAME" of the report whose file name (a bare name or a whole path) starts with `lib`.
bool opened(const GameRun& r, const std::string& lib) {
    for (std::size_t at = r.err.find("file="); at != std::string::npos; at = r.err.find("file=", at + 1)) {
        const std::size_t start = at + 5;
        const std::string name = r.err.substr(start, r.err.find_first_of(" \t\n[", start) - start);
        if (name.compare(name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1, lib.size(), lib) == 0) {
            return true;
        }
    }
    return false;
}

TEST_F(StartLibraries, HelpAndVersionLoadNeitherTheGameNorSdl) {
    for (const char* flag : {"--version", "--help"}) {
        const GameRun r = runGame({flag}, root, {{"LD_DEBUG", "files"}});
        ASSERT_EQ(r.exitCode, 0) << flag << ": " << r.err;
        ASSERT_TRUE(opened(r, "libc.so")) << "not the loader's report:\n" << r.err;
        EXPECT_FALSE(opened(r, "libmain.so")) << flag << " loads the game";
        EXPECT_FALSE(opened(r, "libSDL2")) << flag << " loads SDL";
    }
}

// A first run to the main menu, the intro played headless: FFmpeg is not among its
// libraries (the header gives the clip's length; the decoder is the video module,
// opened at the first clip in a window), nor libcurl (opened at the first exchange
// with a server), nor SDL2_mixer (opened with an audio device), nor SDL2_image (opened
// at the first picture; headless, nothing is drawn).
TEST_F(StartLibraries, AHeadlessStartLoadsNoVideoHttpMixerOrImageLibrary) {
    env["LD_DEBUG"] = "files";
    const GameRun r = runScript(firstRunLines());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_NE(r.err.find("main scene shown"), std::string::npos) << r.err.substr(0, 4000);
    EXPECT_TRUE(opened(r, "libmain.so"));
    EXPECT_TRUE(opened(r, "libSDL2-2.0.so"));
    for (const char* lib :
         {"libavformat", "libavcodec", "libswscale", "libavutil", "libcurl", "libSDL2_mixer", "libSDL2_image"}) {
        EXPECT_FALSE(opened(r, lib)) << lib << " is loaded at start";
    }
    EXPECT_TRUE(std::filesystem::exists(gameBinary().parent_path() / "lollan-video.so"))
        << "the video module is built beside the game";
}

}  // namespace
}  // namespace lollan::test
