/*
 * Turns theme colour text into floats from 0 to 1, two hex digits per channel, and gives up at the
 * first pair that is not hex.
 */
#include "state/ThemeColor.h"

namespace lollan {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool byteAt(std::string_view text, std::size_t pos, float& out) {
    int hi = hexDigit(text[pos]);
    int lo = hexDigit(text[pos + 1]);
    if (hi < 0 || lo < 0) return false;
    out = static_cast<float>(hi * 16 + lo) / 255.0f;
    return true;
}

}  // namespace

std::optional<ThemeColor> ThemeColor::parse(std::string_view text) {
    // The length test runs first, so text[0] and the fixed offsets below stay in range. With seven
    // characters, alpha keeps its default of 1.0.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    ThemeColor c;
    if (!byteAt(text, 1, c.r) || !byteAt(text, 3, c.g) || !byteAt(text, 5, c.b)) {
        return std::nullopt;
    }
    if (text.size() == 9 && !byteAt(text, 7, c.a)) return std::nullopt;
    return c;
}

}  // namespace lollan
