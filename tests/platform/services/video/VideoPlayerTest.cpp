// The video player on the null backend, stepped by the engine: when the clip ends,
// what a skip or a hidden node does, how a bad clip ends, and what the sound track does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/loader/ComponentRegistry.h"
#include "platform/core/loader/SceneLoader.h"
#include "platform/desktop/video/NullVideoBackend.h"
#include "platform/services/audio/NullAudioBackend.h"
#include "platform/services/video/VideoPlayer.h"
#include "support/TempDir.h"

namespace lollan {
namespace {

// Each test drives one player through make and steps, and the listener added in make counts end
// events in ends. The backends are declared before the engine, so the engine and the players in
// its scene are destroyed first, while the backends they point to still exist.
class VideoPlayerTest : public ::testing::Test {
protected:
    testing::TempDir dir{"video"};
    NullVideoBackend video{dir.path(), 3.0};
    // Ten seconds outlasts the clips played here, so a sound track that falls silent was stopped
    // by the player and did not run out.
    NullAudioBackend audio{10.0};
    Engine engine;
    VideoPlayer* player = nullptr;
    int ends = 0;

    // A player on a visible node; playOnAwake starts it right away.
    void make(const std::string& clip, bool playOnAwake = true) {
        Node* node = engine.scene().createRoot("Intro");
        // The node stays inactive until the clip, the flags and the listener are set. Otherwise
        // playOnAwake could start the player before it knows what to play.
        node->setActive(false);
        player = node->addComponent<VideoPlayer>(&video, &audio);
        player->clip = clip;
        player->soundTrack = "video/track.ogg";
        player->playOnAwake = playOnAwake;
        player->clipEnded.addListener([this](VideoPlayer&) { ++ends; });
        node->setActive(true);
    }
    // The engine goes first, so a track started in this frame is also advanced by this frame's dt.
    void steps(int n, double dt) {
        for (int i = 0; i < n; ++i) {
            engine.step(dt);
            audio.update(dt);
        }
    }
    bool soundPlaying() const { return !audio.playingVoices().empty(); }
};

// The first step shows the picture at time 0 and adds no time, so a clip needs length / dt steps
// to get near its end and one more to reach it. With 1.0 and 0.125, eight steps stand at 0.875 and
// the ninth ends it. In the last row the second step would reach 1.0, but time() stays at the
// clip's length, 0.5.
TEST_F(VideoPlayerTest, EndsOnceAfterItsLengthOfGameTime) {
    struct Case {
        double length, dt;
        int framesBeforeEnd;  // counting the first, which shows the first picture
    };
    const Case cases[] = {
        {1.0, 0.25, 4},  // 0, .25, .5, .75 play; 1.0 is the end
        {1.0, 0.125, 8},
        {0.5, 1.0, 1},  // one long frame runs past the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length) + " dt " + std::to_string(c.dt));
        // The engine and the video backend are shared by the rows, so the previous row's player is
        // dropped before it can add to ends.
        engine.replaceRoots({});
        ends = 0;
        video.setClipLength("a.webm", c.length);
        make("a.webm");
        steps(c.framesBeforeEnd, c.dt);
        EXPECT_EQ(ends, 0);
        EXPECT_TRUE(player->isPlaying());
        steps(1, c.dt);
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(player->isPlaying());
        EXPECT_NEAR(player->time(), c.length, 1e-9);
        steps(10, c.dt);
        EXPECT_EQ(ends, 1) << "the end is told once";
    }
}

TEST_F(VideoPlayerTest, SoundTrackStartsWithTheFirstPictureAndStopsAtTheEnd) {
    video.setClipLength("a.webm", 1.0);
    make("a.webm");
    EXPECT_FALSE(soundPlaying()) << "nothing sounds before the clip's clock runs";
    steps(1, 0.25);
    ASSERT_EQ(audio.playingVoices().size(), 1u);
    const auto* voice = audio.voice(audio.playingVoices().front());
    EXPECT_EQ(voice->request.clip, "video/track.ogg");
    EXPECT_FALSE(voice->request.loop);
    // The first step stood at time 0, so these four bring the clip to 1.0, its end.
    steps(4, 0.25);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(soundPlaying()) << "the track (ten seconds long here) is cut at the clip's end";
}

// The copy is made at 0.25 s into the original's play, so its time of 0 shows that the playback
// state is not carried over. Three more steps take the original through 0.5 and 0.75 to its end at
// 1.0.
TEST_F(VideoPlayerTest, ACopyTakesTheSettingsAndStartsStoppedWithAPictureOfItsOwn) {
    video.setClipLength("a.webm", 1.0);
    make("a.webm");
    steps(2, 0.25);
    ASSERT_TRUE(player->isPlaying());
    auto copy = std::make_unique<VideoPlayer>(*player);
    EXPECT_EQ(copy->clip, "a.webm");
    EXPECT_EQ(copy->soundTrack, "video/track.ogg");
    EXPECT_EQ(copy->videoBackend(), &video);
    EXPECT_FALSE(copy->isPlaying());
    EXPECT_FALSE(copy->isPrepared());
    EXPECT_EQ(copy->time(), 0.0);
    EXPECT_NE(copy->texture(), player->texture());
    copy.reset();  // the copy had no sound of its own to stop
    EXPECT_TRUE(soundPlaying());
    steps(3, 0.25);
    EXPECT_EQ(ends, 1) << "the end is the original's, told to its listener once";
}

TEST_F(VideoPlayerTest, MutedPlaysWithoutItsSoundTrack) {
    video.setClipLength("a.webm", 1.0);
    // playOnAwake is off so that muted is set before the play begins.
    make("a.webm", false);
    player->muted = true;
    player->Play();
    steps(2, 0.25);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_FALSE(soundPlaying());
}

// Both ways out must silence the track at once, without waiting for a step. The 20 steps that
// follow cover 5 s, far beyond the 1 s clip, so an end still pending would show up in ends.
TEST_F(VideoPlayerTest, StopOrAHiddenNodeEndsThePlayWithoutTheEndEvent) {
    video.setClipLength("a.webm", 1.0);
    for (bool hide : {false, true}) {
        SCOPED_TRACE(hide ? "hidden" : "stopped");
        engine.replaceRoots({});
        ends = 0;
        make("a.webm");
        steps(2, 0.25);
        ASSERT_TRUE(soundPlaying());
        if (hide) player->node()->setActive(false);
        else player->Stop();
        EXPECT_FALSE(player->isPlaying());
        EXPECT_FALSE(soundPlaying());
        steps(20, 0.25);
        EXPECT_EQ(ends, 0) << "a skipped clip never reports an end later";
    }
}

// Three steps leave the clip at 0.5, and Play puts it back to 0. The new play again spends its
// first step on the opening picture: four steps reach 0.75 and the fifth ends it. Had the old
// position been kept, the end would have come within those four.
TEST_F(VideoPlayerTest, PlayAgainStartsFromTheBeginning) {
    video.setClipLength("a.webm", 1.0);
    make("a.webm");
    steps(3, 0.25);
    player->Play();
    EXPECT_EQ(player->time(), 0.0);
    steps(4, 0.25);
    EXPECT_EQ(ends, 0);
    steps(1, 0.25);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(soundPlaying()) << "the first play's track went with it";
}

// The clip stands at 0.5 when the app goes to the background, and 10 s of steps there leave it
// unmoved. On return it goes straight on, without a second opening frame: 0.75, then 1.0 and the
// end.
TEST_F(VideoPlayerTest, HoldsStillWhileTheAppIsInTheBackground) {
    video.setClipLength("a.webm", 1.0);
    make("a.webm");
    steps(3, 0.25);
    engine.setBackground(true);
    steps(40, 0.25);
    EXPECT_EQ(ends, 0);
    EXPECT_DOUBLE_EQ(player->time(), 0.5);
    engine.setBackground(false);
    steps(2, 0.25);
    EXPECT_EQ(ends, 1);
}

// A clip that cannot play still reports its end, so whatever waits on clipEnded is not left
// hanging. The report comes in the first step and not inside Play, which gives callers time to add
// their listener.
TEST_F(VideoPlayerTest, AMissingOrUndecodableClipLogsOnceAndEndsInTheFirstFrame) {
    dir.write("video/garbage.webm", std::string(4096, '\x5a'));
    dir.write("video/empty.webm", "");
    for (const char* clip : {"video/none.webm", "video/garbage.webm", "video/empty.webm", ""}) {
        SCOPED_TRACE(clip);
        engine.replaceRoots({});
        ends = 0;
        LogCapture log;
        make(clip);
        // Nothing is told inside Play(): a listener added in the same start step still hears it.
        EXPECT_EQ(ends, 0);
        int late = 0;
        player->clipEnded.addListener([&](VideoPlayer&) { ++late; });
        steps(1, 1.0 / 60);
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(late, 1);
        EXPECT_FALSE(player->isPlaying());
        EXPECT_FALSE(soundPlaying());
        steps(30, 1.0 / 60);
        EXPECT_EQ(ends, 1);
        int lines = 0;
        // Each matching log line adds one. LogCapture is made anew for each clip, so the count
        // covers this clip alone, including the 30 steps after the end, where a retry would log
        // again.
        for (const auto& l : log.texts())
            lines += l.find("video: cannot play \"" + std::string(clip) + "\"") != std::string::npos;
        EXPECT_EQ(lines, 1);
    }
}

// The component is added without backends, and Play must still lead to the end event in the next
// step, just as for a clip that cannot be opened.
TEST_F(VideoPlayerTest, NoBackendEndsAtOnceToo) {
    Node* node = engine.scene().createRoot("Intro");
    auto* p = node->addComponent<VideoPlayer>();
    p->clip = "video/intro.webm";
    p->clipEnded.addListener([this](VideoPlayer&) { ++ends; });
    p->Play();
    steps(1, 0.25);
    EXPECT_EQ(ends, 1);
}

// The fallback of 99 s is far from the real length, so a result near 5 can only have come from the
// file.
TEST(NullVideoBackend, LengthComesFromTheShippedClipsHeader) {
    NullVideoBackend video(LOLLAN_ASSET_DIR, 99.0);
    auto stream = video.open("video/intro.webm");
    ASSERT_EQ(stream->state(), VideoStream::State::Ready) << stream->error();
    EXPECT_NEAR(stream->info().duration, 5.0, 0.05);
    EXPECT_EQ(stream->info().width, 0) << "no pictures headless";
}

// The section holds a function, not a snapshot: calling it again after two more steps, at 0.75 and
// 1.0, shows the player stopped.
TEST_F(VideoPlayerTest, DumpShowsWhetherTheClipPlaysAndWhere) {
    video.setClipLength("a.webm", 1.0);
    make("a.webm");
    steps(3, 0.25);
    AutomationRegistry registry;
    player->registerAutomation(registry);
    ASSERT_EQ(registry.sections().size(), 1u);
    auto section = registry.sections().front();
    EXPECT_EQ(section.first, "video");
    auto d = section.second();
    EXPECT_EQ(d["node"], "Intro");
    EXPECT_EQ(d["clip"], "a.webm");
    EXPECT_EQ(d["playing"], true);
    EXPECT_DOUBLE_EQ(d["position"].get<double>(), 0.5);
    EXPECT_DOUBLE_EQ(d["duration"].get<double>(), 1.0);
    EXPECT_EQ(d["picture"], false);
    steps(2, 0.25);
    EXPECT_EQ(section.second()["playing"], false);
}

// The JSON names only settings; the backends come from registerVideoPlayer, which the check on
// videoBackend confirms. A volume of 2 makes the load throw SceneLoadError, where the audio
// backend would have clamped it.
TEST(VideoPlayerScene, ReadsItsSettingsAndRejectsABadVolume) {
    NullVideoBackend video;
    NullAudioBackend audio;
    ComponentRegistry registry;
    registerVideoPlayer(registry, video, audio);
    SceneLoader loader(registry);
    Scene scene;
    const auto doc = nlohmann::json::parse(R"({"name":"Intro","components":[{"class":"VideoPlayer",
        "clip":"video/intro.webm","soundTrack":"video/intro.ogg","playOnAwake":false,"muted":true,"volume":0.5}]})");
    auto roots = loader.loadInto(scene, doc, LOLLAN_ASSET_DIR);
    auto* p = roots.at(0)->getComponent<VideoPlayer>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->clip, "video/intro.webm");
    EXPECT_EQ(p->soundTrack, "video/intro.ogg");
    EXPECT_FALSE(p->playOnAwake);
    EXPECT_TRUE(p->muted);
    EXPECT_FLOAT_EQ(p->volume, 0.5f);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(p->videoBackend(), &video);

    const auto bad = nlohmann::json::parse(R"({"name":"X","components":[{"class":"VideoPlayer","volume":2}]})");
    EXPECT_THROW(loader.loadInto(scene, bad, LOLLAN_ASSET_DIR), SceneLoadError);
}

}  // namespace
}  // namespace lollan
