/*
 * Reduces words to a common spelling so that they can be compared byte by byte. A word is decoded
 * one code point at a time, lower-cased, stripped of its accent unless the language's rule keeps
 * that letter, and encoded again as UTF-8. The rule is passed in and there is no changing shared
 * state, so two words compare properly only when both were folded with the same rule.
 */
#include "puzzle/level/LetterFold.h"

namespace lollan {

namespace {

// Decodes one UTF-8 sequence at `at`; 0xFFFFFFFF for a malformed one (one byte is taken).
char32_t decode(std::string_view s, size_t& at) {
    // Goes through unsigned char because a plain char may be negative, which would upset the range
    // tests below.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = byte(at);
    // The lead byte tells how many continuation bytes follow; -1 marks a byte that cannot start a
    // sequence. The position must be inside the string on entry.
    int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || at + static_cast<size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
        ++at;
        return 0xFFFFFFFF;
    }
    // The mask keeps the payload bits of the lead byte. For C3 A4, C3 & 1F = 3, then (3 << 6) | 24
    // = E4 in hexadecimal.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        if (at + static_cast<size_t>(i) >= s.size() || (byte(at + static_cast<size_t>(i)) & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so the bytes after it are tried again as starts of
            // their own.
            ++at;
            return 0xFFFFFFFF;
        }
        cp = (cp << 6) | (byte(at + static_cast<size_t>(i)) & 0x3F);
    }
    at += static_cast<size_t>(extra) + 1;
    return cp;
}

// The reverse of decode: E4 becomes C3 A4. The malformed marker must be handled before this call,
// since it would be written as four meaningless bytes.
void encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Simple lower-casing of the Latin, Greek and Cyrillic letters.
char32_t lower(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    // D7 is the multiplication sign, which sits among the capitals but has no lower case.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    // In this range capitals are even and their small letters follow, so setting the low bit
    // lower-cases and leaves small letters alone. From 139 to 148 and from 179 to 17E the capitals
    // are odd, hence the separate tests.
    if (c >= 0x100 && c <= 0x137) return c | 1;
    if (c >= 0x139 && c <= 0x148) return (c & 1) ? c + 1 : c;
    if (c >= 0x14A && c <= 0x177) return c | 1;
    if (c == 0x178) return 0xFF;
    if (c >= 0x179 && c <= 0x17E) return (c & 1) ? c + 1 : c;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

// The base letter of an accented lower-case Latin letter, or 0 for none.
char32_t base(char32_t c) {
    // U+00E0..U+00FF.
    static const char kLatin1[] = "aaaaaa\0ceeeeiiii\0nooooo\0ouuuuy\0y";
    // The table is indexed by distance from the first code point, so each code point needs its
    // entry, zeros included. A zero means there is no single base letter.
    if (c >= 0xE0 && c <= 0xFF) return static_cast<unsigned char>(kLatin1[c - 0xE0]);
    // U+0100..U+017F, Latin Extended-A.
    static const char kExtendedA[] =
        "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiii\0\0jjkk\0llllllllllnnnnnn\0\0\0oooooo\0\0rrrrrrsssssssstttt"
        "ttuuuuuuuuuuuuwwyyyzzzzzzs";
    if (c >= 0x100 && c <= 0x17F) return static_cast<unsigned char>(kExtendedA[c - 0x100]);
    return 0;
}

}  // namespace

LetterRule englishLetters() { return {}; }

// Own letters are listed in lower case because foldWord looks them up after lower-casing.
LetterRule germanLetters() { return {U"\u00E4\u00F6\u00FC"}; }

LetterRule spanishLetters() { return {U"\u00F1"}; }

// The match is exact: "de" selects German, but "DE" or "de-AT" falls through to English.
LetterRule lettersFor(std::string_view language) {
    if (language == "de") return germanLetters();
    if (language == "es") return spanishLetters();
    return englishLetters();
}

// With the German rule "Öl" folds to "öl", with the English one to "ol".
std::string foldWord(std::string_view utf8, const LetterRule& rule) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        const size_t start = at;
        const char32_t c = decode(utf8, at);
        if (c == 0xFFFFFFFF) {
            out += utf8[start];
            continue;
        }
        if (c < 0x80) {  // the common case, and the whole of English
            out += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
            continue;
        }
        char32_t l = lower(c);
        // Tested before the rule's own letters, so no rule can keep this letter: "groß" gives
        // "gross" everywhere.
        if (l == 0xDF || l == 0x1E9E) {  // ß and its capital
            out += "ss";
            continue;
        }
        if (rule.ownLetters.find(l) == std::u32string::npos) {
            // A letter with no base, such as a Cyrillic one, stays as lower-cased.
            if (const char32_t b = base(l)) l = b;
        }
        encode(l, out);
    }
    return out;
}

std::u32string toCodePoints(std::string_view utf8) {
    std::u32string out;
    for (size_t at = 0; at < utf8.size();) {
        const char32_t c = decode(utf8, at);
        // Unlike foldWord this loses the broken byte, so two different malformed strings can come
        // out equal.
        out += c == 0xFFFFFFFF ? char32_t{0xFFFD} : c;
    }
    return out;
}

std::string foldWord(std::string_view utf8) {
    static const LetterRule kEnglish = englishLetters();
    return foldWord(utf8, kEnglish);
}

}  // namespace lollan
