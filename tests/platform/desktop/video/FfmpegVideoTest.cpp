// Real decoding of the shipped intro clip: its pictures, its end, and files that
// are not clips, first straight through the decoder, then through the worker thread.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/widgets/RuntimeTexture.h"
#include "platform/desktop/video/AssetClipReader.h"
#include "platform/desktop/video/FfmpegClip.h"
#include "platform/desktop/video/FfmpegVideoBackend.h"
#include "platform/services/video/VideoPlayer.h"
#include "support/TempDir.h"

namespace lollan {
namespace {

const std::filesystem::path kIntro = std::filesystem::path(LOLLAN_ASSET_DIR) / "video" / "intro.webm";

struct Argb {
    int a, r, g, b;
};
Argb argb(std::uint32_t p) { return {int(p >> 24), int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)}; }

TEST(FfmpegClip, DecodesEveryPictureOfTheIntroInOrderToItsEnd) {
    FfmpegClip clip;
    std::string error;
    ASSERT_TRUE(clip.open(kIntro, error, clipReaderOf({}))) << error;
    EXPECT_EQ(clip.info().width, 360);
    EXPECT_EQ(clip.info().height, 640);
    EXPECT_NEAR(clip.info().frameRate, 30.0, 1e-6);
    EXPECT_NEAR(clip.info().duration, 5.0, 0.05);

    std::vector<std::uint32_t> px;
    double at = -1;
    ASSERT_EQ(clip.next(px, at), FfmpegClip::Result::Picture) << clip.error();
    EXPECT_EQ(at, 0.0);
    ASSERT_EQ(px.size(), 360u * 640u);
    for (std::uint32_t p : px) ASSERT_EQ(p >> 24, 0xffu) << "video pictures are opaque";
    // The night sky: the top is deep blue-violet, the bottom lighter violet.
    const Argb top = argb(px[10 * 360 + 20]), bottom = argb(px[600 * 360 + 20]);
    EXPECT_GT(top.b, top.g);
    EXPECT_LT(top.r + top.g + top.b, bottom.r + bottom.g + bottom.b);

    int pictures = 1, converted = 1;
    double last = at;
    for (;;) {
        const bool convert = pictures % 2 == 0;
        const auto r = clip.next(px, at, [&](double) { return convert; });
        if (r == FfmpegClip::Result::End) break;
        ASSERT_EQ(r, FfmpegClip::Result::Picture) << clip.error();
        EXPECT_NEAR(at - last, 1.0 / 30, 1e-3) << "picture " << pictures;
        last = at;
        ++pictures;
        converted += convert;
    }
    EXPECT_EQ(pictures, 150);
    EXPECT_NEAR(last, 149.0 / 30, 1e-3);
    EXPECT_EQ(converted, 75);
    EXPECT_EQ(clip.next(px, at), FfmpegClip::Result::End) << "the end stays the end";
}

TEST(FfmpegClip, FilesThatAreNotClipsFailToOpenWithAReason) {
    FfmpegClip::quietLibraries();  // the reasons come back to us; FFmpeg need not print them too
    testing::TempDir dir("ffmpeg");
    dir.write("garbage.webm", std::string(8192, '\x33'));
    dir.write("words.txt", "cat\ndog\n");
    dir.write("empty.webm", "");
    // A sound file opens as media but has no picture.
    std::filesystem::copy_file(std::filesystem::path(LOLLAN_ASSET_DIR) / "sounds" / "btnClick.ogg", dir / "sound.ogg");
    for (const char* name : {"missing.webm", "garbage.webm", "words.txt", "empty.webm", "sound.ogg"}) {
        FfmpegClip clip;
        std::string error;
        EXPECT_FALSE(clip.open(dir / name, error, clipReaderOf({}))) << name;
        EXPECT_FALSE(error.empty()) << name;
        VideoClipInfo info;
        EXPECT_FALSE(FfmpegClip::probe(dir / name, info, error, clipReaderOf({}))) << name;
    }
}

// Steps the engine one frame of game time, giving the decoder's thread a moment
// of real time so the pictures keep up as they would in a game.
void frame(Engine& engine, double dt) {
    engine.step(dt);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

// Waits (in real time, not game time) until the worker has the first picture.
bool waitPrepared(Engine& engine, const VideoPlayer& player) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!player.isPrepared() && player.isPlaying() && std::chrono::steady_clock::now() < until) frame(engine, 0.0);
    return player.isPrepared();
}

// A player of `clip` on its own node, counting its ends.
struct Stage {
    FfmpegVideoBackend video;
    Engine engine;
    VideoPlayer* player;
    int ends = 0;
    Stage(const std::filesystem::path& assets, const std::string& clip)
        : video(clipReaderOf(AssetSource(assets)), assets),
          player(engine.scene().createRoot("Intro")->addComponent<VideoPlayer>(&video)) {
        player->clip = clip;
        player->clipEnded.addListener([this](VideoPlayer&) { ++ends; });
    }
};

TEST(FfmpegVideoBackend, PlaysTheIntroOnGameTimeToItsEnd) {
    Stage stage(LOLLAN_ASSET_DIR, "video/intro.webm");
    Engine& engine = stage.engine;
    VideoPlayer* player = stage.player;
    player->Play();
    ASSERT_TRUE(waitPrepared(engine, *player));
    ASSERT_TRUE(player->hasPicture());
    EXPECT_EQ(player->texture()->width(), 360);
    EXPECT_EQ(player->texture()->version(), 1u) << "the first picture is there before the clock runs";
    EXPECT_NEAR(player->length(), 5.0, 0.05);

    std::uint64_t versions = player->texture()->version();
    int frames = 0;
    while (player->isPlaying() && frames < 400) {
        frame(engine, 1.0 / 60);
        ++frames;
        ASSERT_GE(player->texture()->version(), versions);
        versions = player->texture()->version();
    }
    EXPECT_EQ(stage.ends, 1);
    // 5 s at 60 frames a second, whether or not the worker kept up.
    EXPECT_NEAR(frames, 300, 1);
    EXPECT_GT(versions, 10u) << "pictures changed while it played";
    EXPECT_LE(versions, 150u) << "never more pictures than the clip has";
    EXPECT_TRUE(player->hasPicture()) << "the last picture stays";
}

TEST(FfmpegVideoBackend, AnUndecodableClipEndsAsSoonAsTheWorkerKnows) {
    testing::TempDir dir("ffmpeg");
    dir.write("bad.webm", std::string(8192, '\x33'));
    Stage stage(dir.path(), "bad.webm");
    LogCapture log;
    stage.player->Play();
    EXPECT_FALSE(waitPrepared(stage.engine, *stage.player));
    EXPECT_EQ(stage.ends, 1);
    EXPECT_FALSE(stage.player->hasPicture());
    EXPECT_TRUE(log.containsSubstring("video: cannot play \"bad.webm\""));
}

TEST(FfmpegVideoBackend, StoppingMidClipJoinsTheWorker) {
    Stage stage(LOLLAN_ASSET_DIR, "video/intro.webm");
    for (int round = 0; round < 3; ++round) {
        stage.player->Play();
        ASSERT_TRUE(waitPrepared(stage.engine, *stage.player));
        for (int i = 0; i < 20; ++i) frame(stage.engine, 1.0 / 60);
        stage.player->Stop();
    }
    for (int i = 0; i < 400; ++i) stage.engine.step(1.0 / 60);
    EXPECT_EQ(stage.ends, 0);
}

}  // namespace
}  // namespace lollan
