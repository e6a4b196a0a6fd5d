// A copied source (a cloned prefab) takes the settings and none of the sound: the copy
// is silent, and dropping it leaves the original's voice sounding.
#include <gtest/gtest.h>

#include <memory>

#include "platform/services/audio/AudioSource.h"
#include "platform/services/audio/NullAudioBackend.h"

namespace lollan {
namespace {

TEST(AudioSource, ACopyKeepsTheSettingsButNotTheVoice) {
    NullAudioBackend audio;
    AudioSource original(&audio);
    original.clip = "sounds/music.ogg";
    original.label = "music";
    original.kind = AudioKind::Music;
    original.loop = true;
    original.volume = 0.4f;
    original.play();
    ASSERT_TRUE(original.isPlaying());

    auto copy = std::make_unique<AudioSource>(original);
    EXPECT_EQ(copy->clip, "sounds/music.ogg");
    EXPECT_EQ(copy->label, "music");
    EXPECT_EQ(copy->kind, AudioKind::Music);
    EXPECT_TRUE(copy->loop);
    EXPECT_FLOAT_EQ(copy->volume, 0.4f);
    EXPECT_EQ(copy->backend(), &audio);
    EXPECT_EQ(copy->voice(), 0u);
    EXPECT_FALSE(copy->isPlaying());

    copy.reset();  // a copy stops only what it played itself
    EXPECT_TRUE(original.isPlaying());
    copy = std::make_unique<AudioSource>(original);
    copy->play();
    EXPECT_NE(copy->voice(), original.voice());
    EXPECT_TRUE(original.isPlaying());
}

}  // namespace
}  // namespace lollan
