#pragma once
// The one reader of UTF-8 sequences, so what is stored, typed and drawn agrees on
// what is valid. Inline: the JSON writer calls it for every non-ASCII byte.
#include <cstddef>

namespace lollan {

// Length of the valid UTF-8 sequence at p (p < end): 1 for ASCII, else 2 to 4, or 0
// for a stray byte, a cut sequence, an overlong form, a surrogate or a code point
// above U+10FFFF.
inline std::size_t utf8SequenceLength(const unsigned char* p, const unsigned char* end) {
    const unsigned char c = p[0];
    if (c < 0x80) return 1;
    std::size_t n;
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c >= 0xE0 && c <= 0xEF) n = 3;
    else if (c >= 0xF0 && c <= 0xF4) n = 4;
    else return 0;
    if (static_cast<std::size_t>(end - p) < n) return 0;
    for (std::size_t i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
    }
    if (c == 0xE0 && p[1] < 0xA0) return 0;  // overlong
    if (c == 0xED && p[1] > 0x9F) return 0;  // surrogate
    if (c == 0xF0 && p[1] < 0x90) return 0;  // overlong
    if (c == 0xF4 && p[1] > 0x8F) return 0;  // above U+10FFFF
    return n;
}

// The code point of a valid sequence of n bytes at p.
inline char32_t utf8CodePoint(const unsigned char* p, std::size_t n) {
    if (n == 1) return p[0];
    char32_t cp = p[0] & (0x7F >> n);
    for (std::size_t i = 1; i < n; ++i) cp = (cp << 6) | (p[i] & 0x3F);
    return cp;
}

}  // namespace lollan
