// The WebM header reader on clips built element by element: what it must find, and the
// files it must leave to FFmpeg.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/desktop/video/WebmHeader.h"

namespace lollan {
namespace {

std::string bytesOf(std::uint64_t v, int n) {
    std::string out;
    for (int i = n - 1; i >= 0; --i) out += char((v >> (8 * i)) & 0xFF);
    return out;
}

// An element: its ID as written, a one-byte size (bodies here stay under 127 bytes).
std::string element(std::uint64_t id, int idBytes, const std::string& body) {
    return bytesOf(id, idBytes) + char(0x80 | body.size()) + body;
}

std::string doubleOf(double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bytesOf(bits, 8);
}

const std::string kEbmlHeader = element(0x1A45DFA3, 4, element(0x4282, 2, "webm"));

std::string clip(const std::string& info, const std::string& tracks) {
    // The segment of unknown size, as a recorder writes it.
    return kEbmlHeader + bytesOf(0x18538067, 4) + bytesOf(0x01FFFFFFFFFFFFFF, 8) + element(0x1549A966, 4, info) +
           element(0x1654AE6B, 4, tracks) + element(0x1F43B675, 4, std::string(20, '\x01'));
}

const std::string kMillisecondTicks = element(0x2AD7B1, 3, bytesOf(1000000, 3));
const std::string kVideoAt25 = element(0xAE, 1, element(0x83, 1, "\x01") + element(0x23E383, 3, bytesOf(40000000, 4)));
const std::string kAudio = element(0xAE, 1, element(0x83, 1, "\x02"));

TEST(WebmHeader, ReadsTheDeclaredLengthAndTheVideoTracksRate) {
    const auto info =
        readWebmHeader(clip(kMillisecondTicks + element(0x4489, 2, doubleOf(2500.0)), kAudio + kVideoAt25));
    ASSERT_TRUE(info);
    EXPECT_DOUBLE_EQ(info->duration, 2.5);
    EXPECT_DOUBLE_EQ(info->frameRate, 25.0);
    // A four-byte float and the default tick of a millisecond.
    float f = 750.0f;
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    const auto shorter = readWebmHeader(clip(element(0x4489, 2, bytesOf(bits, 4)), kVideoAt25));
    ASSERT_TRUE(shorter);
    EXPECT_DOUBLE_EQ(shorter->duration, 0.75);
}

TEST(WebmHeader, LeavesToFfmpegWhatItCannotVouchFor) {
    const std::string whole = clip(kMillisecondTicks + element(0x4489, 2, doubleOf(2500.0)), kVideoAt25);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"no video track", clip(kMillisecondTicks + element(0x4489, 2, doubleOf(2500.0)), kAudio)},
        {"no duration", clip(kMillisecondTicks, kVideoAt25)},
        {"a zero duration", clip(element(0x4489, 2, doubleOf(0.0)), kVideoAt25)},
        {"a duration that is no number of seconds", clip(element(0x4489, 2, doubleOf(5e-324)), kVideoAt25)},
        {"an endless duration", clip(element(0x4489, 2, doubleOf(1e308)) + kMillisecondTicks, kVideoAt25)},
        {"cut inside the info", whole.substr(0, kEbmlHeader.size() + 12 + 8)},
        {"not EBML", "{\"roots\": []}"},
        {"empty", ""},
        {"a size longer than eight bytes", kEbmlHeader + std::string("\x18\x53\x80\x67\x00\x01", 6)},
    };
    for (const auto& c : cases) EXPECT_FALSE(readWebmHeader(c.bytes)) << c.what;
}

}  // namespace
}  // namespace lollan
