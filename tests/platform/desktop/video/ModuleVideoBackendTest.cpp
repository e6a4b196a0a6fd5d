// The game's video backend reaches the decoder through the video module, opened on a
// worker at the first clip: the intro's pictures come through it, a missing clip fails
// with its reason, and the null backend reads the same clip lengths.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/widgets/RuntimeTexture.h"
#include "platform/desktop/video/AssetClipReader.h"
#include "platform/desktop/video/ModuleVideoBackend.h"
#include "platform/desktop/video/NullVideoBackend.h"
#include "platform/desktop/video/VideoModule.h"

namespace lollan {
namespace {

// Waits out the worker (real time: loading a library and reading a file).
VideoStream::State settle(VideoStream& s) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (s.state() == VideoStream::State::Opening && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return s.state();
}

TEST(ModuleVideoBackend, TheIntroPlaysThroughTheModule) {
    ModuleVideoBackend video(LOLLAN_ASSET_DIR);
    auto stream = video.open("video/intro.webm");
    ASSERT_EQ(settle(*stream), VideoStream::State::Ready) << stream->error();
    EXPECT_TRUE(VideoModule::loadedInProcess());
    EXPECT_EQ(stream->info().width, 360);
    EXPECT_EQ(stream->info().height, 640);
    RuntimeTexture picture;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (picture.empty() && std::chrono::steady_clock::now() < until) {
        stream->takePicture(0.0, picture);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_FALSE(picture.empty());
    EXPECT_EQ(picture.width(), 360);
    EXPECT_FALSE(stream->exhausted(0.0));
}

TEST(ModuleVideoBackend, AMissingOrBrokenClipFailsWithItsReason) {
    ModuleVideoBackend video(LOLLAN_ASSET_DIR);
    for (const char* clip : {"video/none.webm", "packs.json"}) {
        auto stream = video.open(clip);
        EXPECT_EQ(settle(*stream), VideoStream::State::Failed) << clip;
        EXPECT_FALSE(stream->error().empty()) << clip;
    }
}

// The null backend reads a WebM clip's header itself and gives what FFmpeg's probe
// through the module gives; a clip it cannot read fails through the module as before.
TEST(ModuleVideoBackend, TheNullBackendReadsTheLengthTheModuleReads) {
    NullVideoBackend video(LOLLAN_ASSET_DIR);
    auto stream = video.open("video/intro.webm");
    ASSERT_EQ(stream->state(), VideoStream::State::Ready) << stream->error();
    std::string error;
    const VideoModuleApi* api = VideoModule().api(error);
    ASSERT_NE(api, nullptr) << error;
    const AssetSource assets(LOLLAN_ASSET_DIR);
    VideoClipInfo probed;
    ASSERT_TRUE(api->probe(assets.root() / "video/intro.webm", probed, error, clipReaderOf(assets))) << error;
    EXPECT_NEAR(stream->info().duration, probed.duration, 1e-3);
    EXPECT_NEAR(stream->info().frameRate, probed.frameRate, 1e-6);
    for (const char* clip : {"video/none.webm", "packs.json"}) {
        EXPECT_EQ(video.open(clip)->state(), VideoStream::State::Failed) << clip;
    }
}

}  // namespace
}  // namespace lollan
