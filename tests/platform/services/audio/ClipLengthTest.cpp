/*
 * Checks clip lengths read from file contents, first through clipLengthSeconds alone and then
 * through the silent backend, whose voices end by them. The Ogg cases use shipped assets, while
 * the WAV case builds its bytes with put16, put32 and wav and writes them to a temporary
 * directory. A clip that cannot be read gives no length, and the backend then falls back to its
 * default.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/services/audio/ClipLength.h"
#include "platform/services/audio/NullAudioBackend.h"
#include "support/TempDir.h"

namespace lollan {
namespace {

namespace fs = std::filesystem;

using lollan::testing::TempDir;

// Low byte first, as RIFF requires, whatever the host's byte order: 22050 (0x5622) becomes 22 56
// 00 00.
void put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 255));
}
void put16(std::string& s, std::uint16_t v) {
    s.push_back(static_cast<char>(v & 255));
    s.push_back(static_cast<char>(v >> 8));
}

// A PCM WAV with an extra chunk before "data", as some tools write.
std::string wav(std::uint32_t rate, std::uint16_t channels, std::uint32_t frames) {
    std::uint32_t dataBytes = frames * channels * 2;
    std::string s = "RIFF";
    // The RIFF size counts everything after itself: 4 for WAVE, 24 for fmt, 12 for LIST with its
    // pad byte, 8 for the data header, then the samples. With 132300 sample bytes that is 132348.
    put32(s, 4 + 8 + 16 + 8 + 3 + 1 + 8 + dataBytes);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);
    put16(s, channels);
    put32(s, rate);
    put32(s, rate * channels * 2);
    put16(s, static_cast<std::uint16_t>(channels * 2));
    put16(s, 16);
    s += "LIST";
    // The size leaves out the pad byte, so a reader must round 3 up to 4 to land on "data".
    put32(s, 3);
    s += "abc";
    s.push_back('\0');  // odd chunks are padded
    s += "data";
    put32(s, dataBytes);
    s.append(dataBytes, '\0');
    return s;
}

TEST(ClipLength, ReadsShippedOggLoopsAndEffects) {
    struct Case {
        const char* clip;
        double seconds;  // as sox reports them
    };
    const Case cases[] = {
        {"sounds/btnClick.ogg", 0.07}, {"sounds/theme1.ogg", 25.263152}, {"sounds/failed.ogg", 14.545465}};
    for (const Case& c : cases) {
        auto length = clipLengthSeconds(fs::path(LOLLAN_ASSET_DIR) / c.clip);
        ASSERT_TRUE(length) << c.clip;
        EXPECT_NEAR(*length, c.seconds, 0.001) << c.clip;
    }
}

TEST(ClipLength, ReadsWavAndRejectsWhatItCannotRead) {
    TempDir dir{"cliplen"};
    // 33075 frames at 22050 per second last 1.5 s; taking each channel's sample for a frame would
    // give 3.0.
    dir.write("a.wav", wav(22050, 2, 33075));
    dir.write("junk.ogg", "OggS but nothing after");
    dir.write("text.wav", "hello");
    auto a = clipLengthSeconds(dir / "a.wav");
    ASSERT_TRUE(a);
    EXPECT_DOUBLE_EQ(*a, 1.5);
    EXPECT_FALSE(clipLengthSeconds(dir / "junk.ogg"));
    EXPECT_FALSE(clipLengthSeconds(dir / "text.wav"));
    EXPECT_FALSE(clipLengthSeconds(dir / "missing.ogg"));
}

TEST(ClipLength, TheSilentBackendEndsShippedClipsOnTime) {
    NullAudioBackend audio(fs::path(LOLLAN_ASSET_DIR), 5.0);
    AudioRequest r;
    r.clip = "sounds/Sucessed.ogg";  // 1.6 s
    AudioVoiceId v = audio.play(r);
    r.clip = "sounds/none.ogg";  // unreadable: the default
    AudioVoiceId missing = audio.play(r);
    audio.update(1.55);
    EXPECT_TRUE(audio.isPlaying(v));
    audio.update(0.1);
    EXPECT_FALSE(audio.isPlaying(v));
    EXPECT_TRUE(audio.isPlaying(missing));
    EXPECT_DOUBLE_EQ(audio.clipLength("sounds/none.ogg"), 5.0);
}

}  // namespace
}  // namespace lollan
