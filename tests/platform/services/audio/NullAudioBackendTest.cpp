// The silent backend keeps game time like a real one: tests and headless
// runs rely on effects ending and loops not.
#include <gtest/gtest.h>

#include "platform/services/audio/AudioStartsJson.h"
#include "platform/services/audio/NullAudioBackend.h"

namespace lollan {
namespace {

// The clip doubles as the label, so a test that needs to tell the two apart sets the label
// afterwards.
AudioRequest request(std::string clip, bool loop = false, double delay = 0.0, float volume = 1.0f) {
    AudioRequest r;
    r.clip = clip;
    r.label = clip;
    r.loop = loop;
    r.delaySeconds = delay;
    r.volume = volume;
    return r;
}

// Each row walks one voice through its delay and then its length. In the second row the delay is
// used up at 2.0 s, 0.4 s of the clip has sounded at 2.4, and at 2.6 the 0.5 s clip is over. A
// voice still waiting out its delay counts as playing, so isPlaying is true straight after play.
TEST(NullAudioBackend, AVoiceWaitsOutItsDelayThenSoundsItsLength) {
    struct Case {
        double delay, length;
        std::vector<double> steps;  // frame deltas
        std::vector<bool> playing;  // after each step
    };
    const Case cases[] = {
        {0.0, 1.0, {0.5, 0.49, 0.02}, {true, true, false}},
        {2.0, 0.5, {1.0, 1.0, 0.4, 0.2}, {true, true, true, false}},
        {-3.0, 0.5, {0.5}, {false}},                       // a negative delay is no delay
        {0.5, 1.0, {1.6}, {false}},                        // one long frame covers both
        {0.0, 1.0, {0.0, -1.0, 0.5}, {true, true, true}},  // no time passes
    };
    for (const Case& c : cases) {
        NullAudioBackend audio;
        audio.setClipLength("a", c.length);
        AudioVoiceId v = audio.play(request("a", false, c.delay));
        ASSERT_NE(v, 0u);
        EXPECT_TRUE(audio.isPlaying(v));
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            audio.update(c.steps[i]);
            EXPECT_EQ(audio.isPlaying(v), c.playing[i]) << "delay " << c.delay << " step " << i;
        }
    }
}

// 25 steps of 0.2 make 5.0 s, and two whole rounds of the 2.0 s clip leave the position at 1.0.
// The tolerance absorbs the rounding of the repeated steps.
TEST(NullAudioBackend, LoopsNeverEndAndWrapTheirPosition) {
    NullAudioBackend audio;
    audio.setClipLength("m", 2.0);
    AudioVoiceId v = audio.play(request("m", true));
    for (int i = 0; i < 25; ++i) audio.update(0.2);
    ASSERT_TRUE(audio.isPlaying(v));
    EXPECT_NEAR(audio.voice(v)->position, 1.0, 1e-9);
}

// Both clips last 1.0 s by the constructor's default. If the paused 10 s counted, both would be
// over; instead the next 1.0 s ends "b" exactly and leaves the delayed voice half its clip to go.
TEST(NullAudioBackend, PauseHoldsDelaysAndClips) {
    NullAudioBackend audio(1.0);
    AudioVoiceId delayed = audio.play(request("a", false, 0.5));
    AudioVoiceId now = audio.play(request("b"));
    audio.setPaused(true);
    audio.update(10.0);
    EXPECT_TRUE(audio.isPlaying(delayed));
    EXPECT_TRUE(audio.isPlaying(now));
    audio.setPaused(false);
    audio.update(1.0);
    EXPECT_TRUE(audio.isPlaying(delayed));
    EXPECT_FALSE(audio.isPlaying(now));
}

// A looping voice has no end of its own, so finish(c) has to end it outright. Volume is clamped to
// 0..1 both in play and in setVolume: 2.0 is held as 1.0 and -1.0 as 0.0.
TEST(NullAudioBackend, StopFinishAndVolume) {
    NullAudioBackend audio;
    AudioVoiceId a = audio.play(request("a", true));
    AudioVoiceId b = audio.play(request("b", true, 0, 2.0f));
    AudioVoiceId c = audio.play(request("c", true));
    EXPECT_FLOAT_EQ(audio.voice(b)->request.volume, 1.0f);
    audio.setVolume(b, -1.0f);
    EXPECT_FLOAT_EQ(audio.voice(b)->request.volume, 0.0f);
    audio.stop(a);
    audio.stop(a);    // twice is harmless
    audio.stop(999);  // so is a voice that never was
    audio.finish(c);
    EXPECT_EQ(audio.playingVoices(), std::vector<AudioVoiceId>{b});
    audio.stopAll();
    EXPECT_TRUE(audio.playingVoices().empty());
}

// takeStarted hands over the list and empties it, so a second reader finds nothing. Voice 0 means
// no voice, hence the check that a recorded start carries a real id.
TEST(AudioBackendHistory, RecordsEveryStartInOrderAndTakeClearsIt) {
    NullAudioBackend audio;
    AudioRequest music = request("sounds/shop.ogg", true);
    music.kind = AudioKind::Music;
    music.label = "shop";
    audio.play(request("sounds/btnClick.ogg"));
    audio.play(music);
    auto taken = audio.takeStarted();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].request.clip, "sounds/btnClick.ogg");
    EXPECT_EQ(taken[1].request.label, "shop");
    EXPECT_EQ(taken[1].request.kind, AudioKind::Music);
    EXPECT_NE(taken[1].voice, 0u);
    EXPECT_TRUE(audio.started().empty());
    EXPECT_STREQ(audioKindName(taken[1].request.kind), "music");
}

// The clips are named by their start number. Five more starts than the history holds push out "0"
// to "4", so the oldest one left is "5".
TEST(AudioBackendHistory, KeepsOnlyTheNewestStarts) {
    NullAudioBackend audio;
    for (std::size_t i = 0; i < AudioBackend::kStartHistory + 5; ++i) audio.play(request(std::to_string(i)));
    auto started = audio.started();
    ASSERT_EQ(started.size(), AudioBackend::kStartHistory);
    EXPECT_EQ(started.front().request.clip, "5");
    EXPECT_EQ(started.back().request.clip, std::to_string(AudioBackend::kStartHistory + 4));
}

// Each list keeps its own start order, repeats included, so the order between a sound and a piece
// of music is lost. A start without a label is listed by its clip path.
TEST(AudioBackendHistory, DumpsSoundsAndMusicApartInStartOrder) {
    NullAudioBackend audio;
    AudioRequest theme = request("sounds/theme5.ogg", true);
    theme.kind = AudioKind::Music;
    theme.label = "theme5";
    AudioRequest click = request("sounds/btnClick.ogg");
    click.label = "btnClick";
    AudioRequest unlabelled = request("sounds/x.ogg");
    unlabelled.label.clear();
    audio.play(click);
    audio.play(theme);
    audio.play(unlabelled);
    audio.play(click);
    EXPECT_EQ(audioStartsJson(audio.started()),
              nlohmann::json::parse(R"({"sounds":["btnClick","sounds/x.ogg","btnClick"],"music":["theme5"]})"));
    EXPECT_EQ(audioStartsJson({}), nlohmann::json::parse(R"({"sounds":[],"music":[]})"));
}

}  // namespace
}  // namespace lollan
