// The game's video backend reaches the decoder through the video module, opened on a
// worker at the first clip: the intro's pictures come through it, a missing clip fails
// with its reason, and the null backend reads clip lengths through the same module.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/widgets/RuntimeTexture.h"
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

TEST(ModuleVideoBackend, TheNullBackendReadsTheLengthThroughTheModule) {
    NullVideoBackend video(LOLLAN_ASSET_DIR);
    auto stream = video.open("video/intro.webm");
    ASSERT_EQ(stream->state(), VideoStream::State::Ready) << stream->error();
    EXPECT_NEAR(stream->info().duration, 5.0, 0.05);
    EXPECT_EQ(video.open("video/none.webm")->state(), VideoStream::State::Failed);
}

}  // namespace
}  // namespace lollan
