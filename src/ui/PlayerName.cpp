/*
 * Makes typed text fit to be stored as a player name and tells blank input apart. Cleaning walks
 * the text one UTF-8 sequence at a time and replaces what does not decode; the blank test compares
 * raw bytes and stops at the first one that is not a space.
 */
#include "ui/PlayerName.h"

namespace lollan {
namespace {

// Length of the valid UTF-8 sequence at p, or 0 for a stray byte.
std::size_t sequenceLength(std::string_view s, std::size_t i) {
    // Plain char may be signed, which would make bytes from 0x80 up negative and break the range
    // tests below.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) return 1;
    std::size_t n = 0;
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c >= 0xE0 && c <= 0xEF) n = 3;
    else if (c >= 0xF0 && c <= 0xF4) n = 4;
    else return 0;
    // The text ends inside the sequence. The caller keeps i below the size, so the subtraction
    // cannot wrap.
    if (s.size() - i < n) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    }
    const unsigned char c1 = byte(i + 1);
    if (c == 0xE0 && c1 < 0xA0) return 0;  // overlong
    if (c == 0xED && c1 > 0x9F) return 0;  // surrogate
    if (c == 0xF0 && c1 < 0x90) return 0;  // overlong
    if (c == 0xF4 && c1 > 0x8F) return 0;  // above U+10FFFF
    return n;
}

}  // namespace

std::string cleanPlayerName(std::string_view typed) {
    std::string out;
    int count = 0;
    for (std::size_t i = 0; i < typed.size() && count < kMaxNameLength; ++count) {
        const std::size_t n = sequenceLength(typed, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            // Skips just the bad byte, so a valid character right after it survives: E3 followed
            // by "A" becomes U+FFFD and "A". The replacement counts towards the limit like a typed
            // character.
            ++i;
        } else {
            out.append(typed.substr(i, n));
            i += n;
        }
    }
    return out;
}

bool isBlankName(std::string_view typed) {
    for (std::size_t i = 0; i < typed.size();) {
        if (typed[i] == ' ' || typed[i] == '\t') {
            ++i;
        } else if (typed.substr(i, 2) == "\xC2\xA0") {
            i += 2;
        } else if (typed.substr(i, 3) == "\xE3\x80\x80") {
            i += 3;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace lollan
