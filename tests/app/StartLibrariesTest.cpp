// What the game's start maps: the dynamic loader's own list of the libraries the binary
// needs (LD_TRACE_LOADED_OBJECTS makes it print them and stop before the game runs).
// FFmpeg's are not among them: the decoder is the video module, opened at the first clip.
#include "GameFixture.h"

namespace lollan::test {
namespace {

using StartLibraries = GameFixture;

TEST_F(StartLibraries, TheGameNeedsNoVideoLibraryToStart) {
    const GameRun r = runGame({"--version"}, root, {{"LD_TRACE_LOADED_OBJECTS", "1"}});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_NE(r.out.find("libSDL2-2.0.so"), std::string::npos) << "not the loader's list:\n" << r.out;
    for (const char* lib : {"libavformat", "libavcodec", "libswscale", "libavutil"}) {
        EXPECT_EQ(r.out.find(lib), std::string::npos) << lib << " is loaded at start:\n" << r.out;
    }
    EXPECT_TRUE(std::filesystem::exists(gameBinary().parent_path() / "lollan-video.so"))
        << "the video module is built beside the game";
}

}  // namespace
}  // namespace lollan::test
