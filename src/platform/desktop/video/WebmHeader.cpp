#include "platform/desktop/video/WebmHeader.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace lollan {
namespace {

constexpr std::uint32_t kEbml = 0x1A45DFA3, kSegment = 0x18538067, kInfo = 0x1549A966, kTimecodeScale = 0x2AD7B1,
                        kDuration = 0x4489, kTracks = 0x1654AE6B, kTrackEntry = 0xAE, kTrackType = 0x83,
                        kDefaultDuration = 0x23E383, kCluster = 0x1F43B675;
constexpr std::uint64_t kUnknownSize = ~std::uint64_t(0);

// A bounded cursor over the bytes; every read fails rather than run past the end.
struct Cursor {
    std::string_view bytes;
    std::size_t at = 0;

    // An element ID keeps its length marker; a size drops it (all ones: unknown).
    bool vint(std::uint64_t& out, bool keepMarker) {
        if (at >= bytes.size()) return false;
        const auto first = static_cast<std::uint8_t>(bytes[at]);
        int length = 1;
        while (length <= 8 && !(first & (0x80 >> (length - 1)))) ++length;
        if (length > 8 || (keepMarker && length > 4) || at + length > bytes.size()) return false;
        std::uint64_t value = keepMarker ? first : first & (0xFF >> length);
        bool allOnes = value == (0xFFu >> length);
        for (int i = 1; i < length; ++i) {
            const auto b = static_cast<std::uint8_t>(bytes[at + i]);
            allOnes = allOnes && b == 0xFF;
            value = (value << 8) | b;
        }
        at += length;
        out = !keepMarker && allOnes ? kUnknownSize : value;
        return true;
    }
};

std::uint64_t readUnsigned(std::string_view b) {
    std::uint64_t v = 0;
    for (char c : b) v = (v << 8) | static_cast<std::uint8_t>(c);
    return v;
}

bool readFloat(std::string_view b, double& out) {
    if (b.size() == 4) {
        const auto bits = static_cast<std::uint32_t>(readUnsigned(b));
        float f;
        std::memcpy(&f, &bits, sizeof f);
        out = f;
        return true;
    }
    if (b.size() == 8) {
        const std::uint64_t bits = readUnsigned(b);
        std::memcpy(&out, &bits, sizeof out);
        return true;
    }
    return false;
}

struct Found {
    std::uint64_t timecodeScale = 1000000;  // nanoseconds a tick, Matroska's default
    double duration = -1;                   // in ticks
    bool video = false;
    std::uint64_t frameNanos = 0;
};

// Walks the elements in `bytes`, going into the masters that hold what is wanted; stops
// at the first cluster (the pictures), so only the header is read.
bool walk(std::string_view bytes, Found& found, int depth) {
    Cursor c{bytes};
    while (c.at < bytes.size()) {
        std::uint64_t id = 0, size = 0;
        if (!c.vint(id, true) || !c.vint(size, false)) return false;
        if (id == kCluster) return true;
        const std::size_t left = bytes.size() - c.at;
        if (size == kUnknownSize) {
            if (id != kSegment) return false;
            size = left;
        }
        if (size > left) size = left;  // a header cut short still gives what it holds
        const std::string_view body = bytes.substr(c.at, size);
        c.at += size;
        if (depth > 3) continue;
        if (id == kSegment || id == kInfo || id == kTracks) {
            if (!walk(body, found, depth + 1)) return false;
        } else if (id == kTrackEntry) {
            Found track;
            if (!walk(body, track, depth + 1)) return false;
            if (track.video && !found.video) {
                found.video = true;
                found.frameNanos = track.frameNanos;
            }
        } else if (id == kTimecodeScale && size >= 1 && size <= 8) {
            found.timecodeScale = readUnsigned(body);
        } else if (id == kDuration) {
            if (!readFloat(body, found.duration)) return false;
        } else if (id == kTrackType && size == 1) {
            found.video = readUnsigned(body) == 1;
        } else if (id == kDefaultDuration && size >= 1 && size <= 8) {
            found.frameNanos = readUnsigned(body);
        }
    }
    return true;
}

}  // namespace

std::optional<VideoClipInfo> readWebmHeader(std::string_view bytes) {
    Cursor c{bytes};
    std::uint64_t id = 0;
    if (!c.vint(id, true) || id != kEbml) return std::nullopt;
    Found found;
    if (!walk(bytes, found, 0) || !found.video || !(found.duration > 0) || found.timecodeScale == 0)
        return std::nullopt;
    VideoClipInfo info;
    info.duration = found.duration * double(found.timecodeScale) / 1e9;
    // A length too small or too large for a double is no length.
    if (!std::isfinite(info.duration) || info.duration <= 0) return std::nullopt;
    if (found.frameNanos > 0) info.frameRate = 1e9 / double(found.frameNanos);
    return info;
}

}  // namespace lollan
