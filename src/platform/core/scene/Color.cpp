/*
 * Converts colours to and from HTML text. Parsing splits on the first character: a leading '#'
 * leads to hex digits, other text is looked up in the table of names. Both routes end in float
 * channels or an empty result, which tryParseHtmlString turns into a false return. Writing goes
 * the other way through clamped, rounded bytes.
 */
#include "platform/core/scene/Color.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <utility>

namespace lollan {
namespace {

// Returns -1 for a character that is no hex digit, which parseHtml uses to reject the text.
int hexValue(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

struct NamedColor {
    const char* name;
    Color color;
};

// Names must be lower case, because the lookup lowers the input first. The array size must equal
// the number of entries: a larger one would leave null names for the lookup to compare against.
// "green" is the half-bright 128/255 shade, unlike Color::green(), which equals "lime".
constexpr std::array<NamedColor, 22> kNamed{{
    {"red", {1, 0, 0, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"blue", {0, 0, 1, 1}},
    {"darkblue", {0, 0, 160.f / 255, 1}},
    {"lightblue", {173.f / 255, 216.f / 255, 230.f / 255, 1}},
    {"purple", {128.f / 255, 0, 128.f / 255, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"fuchsia", {1, 0, 1, 1}},
    {"white", {1, 1, 1, 1}},
    {"silver", {192.f / 255, 192.f / 255, 192.f / 255, 1}},
    {"grey", {128.f / 255, 128.f / 255, 128.f / 255, 1}},
    {"black", {0, 0, 0, 1}},
    {"orange", {1, 165.f / 255, 0, 1}},
    {"brown", {165.f / 255, 42.f / 255, 42.f / 255, 1}},
    {"maroon", {128.f / 255, 0, 0, 1}},
    {"green", {0, 128.f / 255, 0, 1}},
    {"olive", {128.f / 255, 128.f / 255, 0, 1}},
    {"navy", {0, 0, 128.f / 255, 1}},
    {"teal", {0, 128.f / 255, 128.f / 255, 1}},
    {"aqua", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
}};

}  // namespace

std::optional<Color> Color::parseHtml(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text[0] != '#') {
        std::string lower;
        // The cast matters because std::tolower is undefined for negative values other than EOF.
        for (char ch : text) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
        for (const auto& named : kNamed) {
            if (lower == named.name) return named.color;
        }
        return std::nullopt;
    }
    const std::string_view hex = text.substr(1);
    // Checked for all digits up front, so the arithmetic below never meets a -1.
    for (char ch : hex) {
        if (hexValue(ch) < 0) return std::nullopt;
    }
    // Alpha stays 1 when the text has only three channels.
    std::array<float, 4> ch{1, 1, 1, 1};
    if (hex.size() == 3 || hex.size() == 4) {
        // Times 17 doubles the digit: "8" becomes 136, the same as "88", and "f" becomes 255.
        for (std::size_t i = 0; i < hex.size(); ++i) ch[i] = static_cast<float>(hexValue(hex[i]) * 17) / 255.0f;
    } else if (hex.size() == 6 || hex.size() == 8) {
        for (std::size_t i = 0; i < hex.size() / 2; ++i) {
            ch[i] = static_cast<float>(hexValue(hex[2 * i]) * 16 + hexValue(hex[2 * i + 1])) / 255.0f;
        }
    } else {
        return std::nullopt;
    }
    return Color{ch[0], ch[1], ch[2], ch[3]};
}

bool Color::tryParseHtmlString(std::string_view text, Color& out) {
    auto parsed = parseHtml(text);
    if (!parsed) return false;
    out = *parsed;
    return true;
}

// Channels outside [0, 1] are clamped before rounding, so 0.5 gives 127.5 and is written as 80.
std::string Color::toHtml() const {
    auto byte = [](float v) {
        const float c = v < 0 ? 0 : (v > 1 ? 1 : v);
        return static_cast<int>(std::lround(c * 255.0f));
    };
    char buf[10];
    // Compared as a byte, so an alpha of 0.999 also rounds to 255 and is left out.
    if (byte(a) == 255) {
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X", byte(r), byte(g), byte(b));
    } else {
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
    }
    return buf;
}

}  // namespace lollan
