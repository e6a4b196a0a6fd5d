// The SDL2_mixer backend on SDL's dummy audio driver, which mixes without a
// device. Nothing here waits for a clip to run out: only what holds at once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/core/Log.h"
#include "platform/desktop/audio/SdlAudioBackend.h"
#include "platform/services/audio/NullAudioBackend.h"

namespace lollan {
namespace {

// The label is read from r.clip because the clip argument has already been moved from by then.
AudioRequest request(std::string clip, bool loop = false, double delay = 0.0) {
    AudioRequest r;
    r.clip = std::move(clip);
    r.label = r.clip;
    r.loop = loop;
    r.delaySeconds = delay;
    return r;
}

class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The driver name has to be in the environment before open(), since SDL picks its audio
        // driver when the audio subsystem starts.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // 4u << 20 is 4,194,304 bytes of clip cache, the same bound the cache test below compares
        // against.
        audio = SdlAudioBackend::open(gameLog, LOLLAN_ASSET_DIR, 4u << 20);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use audio
        // without a null check.
        ASSERT_NE(audio, nullptr) << "the dummy driver always opens";
    }
    void TearDown() override {
        audio.reset();
        unsetenv("SDL_AUDIODRIVER");
    }
    // Declared before audio, so it is destroyed after the backend that was opened with it.
    Log gameLog;
    std::unique_ptr<SdlAudioBackend> audio;
};

TEST_F(SdlAudioBackendTest, PlaysStopsAndLoopsShippedClips) {
    AudioVoiceId effect = audio->play(request("sounds/Sucessed.ogg"));
    AudioVoiceId loop = audio->play(request("sounds/theme1.ogg", true));
    ASSERT_NE(effect, 0u);
    ASSERT_NE(loop, 0u);
    EXPECT_TRUE(audio->isPlaying(effect));
    EXPECT_TRUE(audio->isPlaying(loop));
    audio->setVolume(loop, 0.3f);
    audio->stop(effect);
    audio->update(0.016);
    EXPECT_FALSE(audio->isPlaying(effect));
    EXPECT_TRUE(audio->isPlaying(loop));
    audio->stopAll();
    EXPECT_FALSE(audio->isPlaying(loop));
    // Stopping does not take a request off this list: both plays are still counted after
    // stopAll().
    EXPECT_EQ(audio->started().size(), 2u);
}

TEST_F(SdlAudioBackendTest, ADelayedVoiceCountsAsPlayingAndStartsOnGameTime) {
    AudioVoiceId v = audio->play(request("sounds/theme2.ogg", true, 1.0));
    ASSERT_NE(v, 0u);
    EXPECT_TRUE(audio->isPlaying(v));
    audio->setPaused(true);
    // The delay of 1.0 s runs only on unpaused updates: these 5.0 s count for nothing, the 0.5
    // below leaves half a second, and the 0.6 after it passes the mark at 1.1. The clip loops, so
    // it cannot run out before the last check.
    audio->update(5.0);  // paused: the delay holds
    audio->setPaused(false);
    audio->update(0.5);
    EXPECT_TRUE(audio->isPlaying(v));
    audio->update(0.6);
    EXPECT_TRUE(audio->isPlaying(v));
    audio->stop(v);
    EXPECT_FALSE(audio->isPlaying(v));
}

TEST_F(SdlAudioBackendTest, AMissingClipIsLoggedAndPlaysNothing) {
    LogCapture log(gameLog);
    AudioVoiceId v = audio->play(request("sounds/none.ogg"));
    EXPECT_EQ(v, 0u);
    EXPECT_FALSE(audio->isPlaying(v));
    EXPECT_TRUE(log.containsSubstring("audio: cannot load"));
    // A request that fails is recorded too, with voice 0 in place of a real id.
    ASSERT_EQ(audio->started().size(), 1u);
    EXPECT_EQ(audio->started()[0].voice, 0u);
}

TEST_F(SdlAudioBackendTest, ManyVoicesAtOnceAllPlay) {
    std::vector<AudioVoiceId> voices;
    // Eighty is far above SDL_mixer's default of 8 channels, so the backend has to provide more.
    // Looping keeps the short click from ending before the checks.
    for (int i = 0; i < 80; ++i) voices.push_back(audio->play(request("sounds/btnClick.ogg", true)));
    for (AudioVoiceId v : voices) {
        ASSERT_NE(v, 0u);
        EXPECT_TRUE(audio->isPlaying(v));
    }
}

TEST_F(SdlAudioBackendTest, TheCacheDropsClipsNobodyPlaysOnceOverBudget) {
    // Budget 4 MB; every loop decodes to about 1.5 to 2.5 MB.
    for (const char* clip : {"sounds/theme1.ogg", "sounds/theme2.ogg", "sounds/theme3.ogg", "sounds/theme4.ogg"}) {
        // Each clip is stopped before update(), so nothing is using it when the budget is checked.
        // Four clips of at least 1.5 MB make 6 MB, so some must have been dropped on the way.
        AudioVoiceId v = audio->play(request(clip, true));
        ASSERT_NE(v, 0u);
        audio->stop(v);
        audio->update(0.016);
        EXPECT_LE(audio->cachedBytes(), 4u << 20) << clip;
    }
    // A clip in use is kept even over budget.
    AudioVoiceId a = audio->play(request("sounds/theme5.ogg", true));
    AudioVoiceId b = audio->play(request("sounds/failed.ogg", true));
    AudioVoiceId c = audio->play(request("sounds/wordMap.ogg", true));
    audio->update(0.016);
    EXPECT_TRUE(audio->isPlaying(a));
    EXPECT_TRUE(audio->isPlaying(b));
    EXPECT_TRUE(audio->isPlaying(c));
}

TEST(DesktopAudioBackend, HeadlessOrWithoutADeviceItIsSilent) {
    Log gameLog;
    auto headless = createDesktopAudioBackend(gameLog, LOLLAN_ASSET_DIR, true);
    EXPECT_STREQ(headless->name(), "null");

    // A driver name SDL does not know makes opening the audio fail, which forces the fallback even
    // on a machine with a sound device.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log(gameLog);
    auto fallback = createDesktopAudioBackend(gameLog, LOLLAN_ASSET_DIR, false);
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_STREQ(fallback->name(), "null");
    EXPECT_TRUE(log.containsSubstring("audio: falling back to the silent backend"));
}

}  // namespace
}  // namespace lollan
