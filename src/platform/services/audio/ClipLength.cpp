/*
 * Works out a clip's duration from a few header fields, choosing the Ogg or WAV reader by the
 * first four bytes. Both readers bring back the whole file as bytes, divide a total by a rate, and
 * give nullopt when a needed field is absent or the rate is zero.
 */
#include "platform/services/audio/ClipLength.h"

#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

namespace lollan {

namespace {

// Reads little-endian from the highest byte down: 44 AC 00 00 (hex) gives 0xAC44, which is 44100.
// Eight bytes is the most the result can hold.
std::uint64_t le(const unsigned char* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// Vorbis: the rate from the identification header, the sample count from the
// granule position of the last page.
std::optional<double> oggLength(const std::string& data) {
    const auto* d = reinterpret_cast<const unsigned char*>(data.data());
    std::size_t id = data.find("\x01vorbis");
    if (id == std::string::npos || id + 16 > data.size()) return std::nullopt;
    // The rate follows the 7-byte signature, a 4-byte version and a 1-byte channel count, hence
    // offset 12.
    std::uint64_t rate = le(d + id + 12, 4);
    std::size_t last = data.rfind("OggS");
    if (rate == 0 || last == std::string::npos || last + 14 > data.size()) return std::nullopt;
    std::uint64_t granule = le(d + last + 6, 8);
    if (granule == ~std::uint64_t{0}) return std::nullopt;  // no packet ends on that page
    // A final granule of 88200 at 44100 Hz gives 2 seconds.
    return static_cast<double>(granule) / static_cast<double>(rate);
}

std::optional<double> wavLength(const std::string& data) {
    const auto* d = reinterpret_cast<const unsigned char*>(data.data());
    if (data.size() < 12 || data.compare(0, 4, "RIFF") != 0 || data.compare(8, 4, "WAVE") != 0) return std::nullopt;
    std::uint64_t byteRate = 0;
    for (std::size_t at = 12; at + 8 <= data.size();) {
        std::uint64_t size = le(d + at + 4, 4);
        if (data.compare(at, 4, "fmt ") == 0 && at + 16 <= data.size()) byteRate = le(d + at + 16, 4);
        if (data.compare(at, 4, "data") == 0) {
            // The format chunk has to come before the data chunk, or there is no rate to divide
            // by.
            if (byteRate == 0) return std::nullopt;
            return static_cast<double>(size) / static_cast<double>(byteRate);
        }
        // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> clipLengthSeconds(const std::filesystem::path& file, const AssetSource& assets) {
    if (!assets.contains(file)) return std::nullopt;
    const auto read = assets.read(file, kMaxMediaFileBytes);
    if (!read) return std::nullopt;
    const std::string& data = *read;
    if (data.compare(0, 4, "OggS") == 0) return oggLength(data);
    return wavLength(data);
}

}  // namespace lollan
