/*
 * Escapes text for JSON strings, once or twice, and reads string literals back out. Both escaping
 * functions share escapeInto, which copies plain runs in blocks of sixteen or eight bytes and
 * falls back to single bytes for non-ASCII text and short tails. Block copies often write more
 * than they keep: dst advances only by the bytes that count, and the next copy overwrites the
 * rest. That works only while room() has reserved enough space ahead of dst.
 */
#include "platform/core/storage/JsonText.h"

#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstdint>
#include <cstring>

#include <nlohmann/json.hpp>

#include "platform/core/Utf8.h"

namespace lollan {

namespace {

// Multiplying by this repeats one byte value across all eight bytes.
constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

// Marks (high bit of the byte) the bytes of eight that need more than a plain
// copy: a control character, '"', '\\' or a byte of a multi-byte sequence.
// Bytes above a marked one may be marked wrongly; the lowest mark is exact.
std::uint64_t attention(std::uint64_t x) {
    // A zero byte turns to 0xFF when 1 is subtracted, which sets its high bit. The borrow can
    // reach the byte above, hence the wrong marks there.
    auto zeroBytes = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
    std::uint64_t below20 = (x - kOnes * 0x20) & ~x & kHighs;
    // XOR with a repeated character turns just the matching bytes into zero.
    return below20 | zeroBytes(x ^ (kOnes * '"')) | zeroBytes(x ^ (kOnes * '\\')) | (x & kHighs);
}

}  // namespace

void appendJsonString(std::string& out, std::string_view text) {
    out.push_back('"');
    appendJsonEscaped(out, text);
    out.push_back('"');
}

namespace {

// The escape of each ASCII byte, applied once or twice.
// Each escape fits eight bytes, so it is copied with one fixed-size move.
struct Escape {
    char bytes[8] = {};
    std::size_t size = 0;
};

struct EscapeTable {
    Escape once[128];
    // For JSON text placed inside another JSON string: a quote becomes \" once and \\\" twice.
    Escape twice[128];
    EscapeTable() {
        static constexpr char hex[] = "0123456789abcdef";
        auto escape = [](unsigned char c) -> std::string {
            switch (c) {
                case '"': return "\\\"";
                case '\\': return "\\\\";
                case '\n': return "\\n";
                case '\r': return "\\r";
                case '\t': return "\\t";
                case '\b': return "\\b";
                case '\f': return "\\f";
                default: break;
            }
            if (c < 0x20) return std::string("\\u00") + hex[c >> 4] + hex[c & 0xF];
            return std::string(1, static_cast<char>(c));
        };
        auto store = [](Escape& e, const std::string& text) {
            std::memcpy(e.bytes, text.data(), text.size());
            e.size = text.size();
        };
        for (int c = 0; c < 128; ++c) {
            std::string one = escape(static_cast<unsigned char>(c));
            std::string two;
            // Escapes the first result again, character by character.
            for (char d : one) two += escape(static_cast<unsigned char>(d));
            store(once[c], one);
            store(twice[c], two);
        }
    }
};

const EscapeTable& table() {
    static const EscapeTable t;
    return t;
}

template <bool Twice>
void escapeInto(std::string& out, std::string_view text) {
    // The view must not point into out, because growing out may move its buffer.
    const EscapeTable& esc = table();
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();

    // Written through a raw pointer into spare room that grows on demand.
    std::size_t used = out.size();
    // A first guess that covers plain text; text with many escapes grows it through room().
    out.resize(used + text.size() * (Twice ? 2 : 1) + text.size() / 2 + 16);
    char* dst = out.data() + used;
    char* limit = out.data() + out.size();
    auto room = [&](std::size_t n) {
        if (static_cast<std::size_t>(limit - dst) >= n) return;
        std::size_t at = static_cast<std::size_t>(dst - out.data());
        out.resize(out.size() * 2 + n);
        // Resizing may move the buffer, so both pointers are rebuilt from offsets.
        dst = out.data() + at;
        limit = out.data() + out.size();
    };

    while (p < end) {
#if defined(__SSE2__)
        // Sixteen bytes at a time: find the bytes that need care, copy the
        // plain runs between them whole.
        if (end - p >= 16) {
            // Covers sixteen escapes of up to eight bytes each, plus one sixteen-byte copy.
            room(16 * 8 + 16);
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i special = _mm_or_si128(
                _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\\'))),
                // signed: below 0x20, or 0x80 and above
                _mm_cmplt_epi8(v, _mm_set1_epi8(0x20)));
            unsigned marks = static_cast<unsigned>(_mm_movemask_epi8(special));
            if (marks == 0) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), v);
                dst += 16;
                p += 16;
                continue;
            }
            // Twice the block size, so a sixteen-byte copy from any pos up to 16 stays inside the
            // array.
            alignas(16) unsigned char block[32] = {};
            _mm_store_si128(reinterpret_cast<__m128i*>(block), v);
            unsigned pos = 0;
            bool multiByte = false;
            // Takes the marked bytes from lowest to highest. For ab" followed by thirteen plain
            // bytes, k is 2: two bytes are kept, the escape adds two, pos becomes 3, and the copy
            // after the loop keeps thirteen, 17 bytes in all.
            while (marks) {
                const auto k = static_cast<unsigned>(std::countr_zero(marks));
                std::memcpy(dst, block + pos, 16);  // the plain run before k (and spare)
                dst += k - pos;
                const unsigned char c = block[k];
                if (c >= 0x80) {  // left to the byte-wise path below
                    // The bytes before k are already written, so p moves onto the multi-byte
                    // character itself.
                    p += k;
                    multiByte = true;
                    break;
                }
                const Escape& e = Twice ? esc.twice[c] : esc.once[c];
                std::memcpy(dst, e.bytes, 8);
                dst += e.size;
                pos = k + 1;
                marks &= marks - 1;
            }
            if (!multiByte) {
                std::memcpy(dst, block + pos, 16);
                dst += 16 - pos;
                p += 16;
                continue;
            }
        }
#endif
        // Enough for one pass below: up to seven plain bytes, then an eight-byte escape copy.
        room(16);
        // The lowest mark is the first byte in memory only on a little-endian machine; others go
        // byte by byte.
        if constexpr (std::endian::native == std::endian::little) {
            if (end - p >= 8) {
                std::uint64_t block;
                std::memcpy(&block, p, 8);
                std::uint64_t marks = attention(block);
                std::memcpy(dst, p, 8);
                if (marks == 0) {
                    dst += 8;
                    p += 8;
                    continue;
                }
                // Keep the plain bytes before the first that needs care.
                auto plain = static_cast<std::size_t>(std::countr_zero(marks) / 8);
                dst += plain;
                p += plain;
            }
        }
        unsigned char c = *p;
        if (c < 0x80) {
            const Escape& e = Twice ? esc.twice[c] : esc.once[c];
            std::memcpy(dst, e.bytes, 8);
            dst += e.size;
            ++p;
            continue;
        }
        std::size_t n = utf8SequenceLength(p, end);
        if (n != 0) {
            for (std::size_t i = 0; i < n; ++i) dst[i] = static_cast<char>(p[i]);
            dst += n;
            p += n;
        } else {
            // A length of 0 replaces a single byte with U+FFFD and resumes at the next, so the
            // bytes after a bad one still get their own check.
            std::memcpy(dst, "\xEF\xBF\xBD", 3);
            dst += 3;
            ++p;
        }
    }
    // Cuts off the spare room, leaving what out held before plus the escaped text.
    out.resize(static_cast<std::size_t>(dst - out.data()));
}

}  // namespace

void appendJsonEscaped(std::string& out, std::string_view text) { escapeInto<false>(out, text); }

void appendJsonEscapedTwice(std::string& out, std::string_view text) { escapeInto<true>(out, text); }

std::vector<std::string> jsonStringsIn(std::string_view text) {
    std::vector<std::string> out;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (text[i] != '"') continue;
        std::size_t end = i + 1;
        while (end < n && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
        // An unterminated last string is dropped.
        if (end >= n) break;
        // The slice includes both quotes, so the parser decodes the escapes. A literal it rejects
        // is skipped, and the scan goes on after its closing quote.
        const auto literal = nlohmann::json::parse(text.substr(i, end - i + 1), nullptr, false);
        if (literal.is_string()) out.push_back(literal.get<std::string>());
        i = end;
    }
    return out;
}

}  // namespace lollan
