/*
 * Turns a window size and safe-area insets, both of which can come from text, into the size of the
 * scene's screen and its bands. The parsers accept a text as a whole or not at all. fit() does its
 * work in window pixels: it brings the insets to pixels, finds the scale at which the design
 * screen fits between them, and divides by that scale to return to screen units.
 */
#include "platform/core/scene/ScreenShape.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace lollan {
namespace {

// The number must use up the whole text, so "96 " fails. The finite check is needed because
// from_chars also accepts "inf" and "nan".
bool parseNumber(std::string_view text, float& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, out);
    return r.ec == std::errc() && r.ptr == end && std::isfinite(out);
}

bool parseWhole(std::string_view text, int& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}

}  // namespace

std::optional<SafeInsets> SafeInsets::parse(const std::string& text, std::string& error) {
    const auto comma = text.find(',');
    if (comma == std::string::npos) {
        error = "the safe area needs TOP,BOTTOM (\"96,48\" or \"132px,63px\")";
        return std::nullopt;
    }
    std::string_view top(text.data(), comma), bottom(text.data() + comma + 1, text.size() - comma - 1);
    auto unit = [](std::string_view& v) {
        // A bare "px" keeps its suffix, so it fails later as a number instead of turning into an
        // empty text.
        const bool px = v.size() > 2 && v.substr(v.size() - 2) == "px";
        if (px) v.remove_suffix(2);
        return px;
    };
    const bool topPx = unit(top), bottomPx = unit(bottom);
    SafeInsets out;
    out.pixels = topPx;
    if (topPx != bottomPx || !parseNumber(top, out.top) || !parseNumber(bottom, out.bottom) || out.top < 0 ||
        out.bottom < 0 || out.top > 4096 || out.bottom > 4096) {
        error =
            "the safe area needs two numbers from 0 in one unit (\"96,48\" or \"132px,63px\"), not \"" + text + "\"";
        return std::nullopt;
    }
    return out;
}

ScreenShape ScreenShape::fit(Vec2 pixels, SafeInsets insets) {
    // At least one pixel each way keeps the scale above zero, and so the divisions below defined.
    pixels.x = std::max(1.0f, pixels.x);
    pixels.y = std::max(1.0f, pixels.y);
    // Pixels per screen unit with the design screen touching the window's sides.
    const float base = std::min(pixels.x / kDesign.x, pixels.y / kDesign.y);
    float top = std::max(0.0f, insets.top), bottom = std::max(0.0f, insets.bottom);
    if (!insets.pixels) {
        top *= base;
        bottom *= base;
    }
    // Insets that would leave no room at all are not the system's: keep half the window.
    const float most = pixels.y * 0.5f;
    // Both insets shrink by one factor, which keeps their ratio: 900 and 300 in a window 1280 high
    // become 480 and 160.
    if (top + bottom > most) {
        const float k = most / (top + bottom);
        top *= k;
        bottom *= k;
    }
    // The design screen fits between the insets.
    const float scale = std::min(pixels.x / kDesign.x, (pixels.y - top - bottom) / kDesign.y);
    // A window a pixel or so off its shape (a size rounded from a scale) is that shape.
    const float extraX = pixels.x - kDesign.x * scale;
    // Example: a 720 x 1280 window with insets of 96 and 48 gives scale 1136 / 1280 = 0.8875. The
    // height is used up, so the screen is 1280 + 144 / 0.8875, rounded to 1442; the width has 81
    // pixels over and becomes 811. The top band grows to about 108 units.
    const float extraY = pixels.y - top - bottom - kDesign.y * scale;
    ScreenShape s;
    s.screen.x = extraX < 1.5f ? kDesign.x : std::round(pixels.x / scale);
    s.screen.y = std::round(extraY < 1.5f ? kDesign.y + (top + bottom) / scale : pixels.y / scale);
    s.safeTop = top / scale;
    s.safeBottom = bottom / scale;
    return s;
}

std::optional<Vec2> parseWindowSize(const std::string& text) {
    // Splits at the first "x"; a second one lands in the height and makes it fail. Signs pass the
    // parser, but the range check below drops negative sizes.
    const auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    int w = 0, h = 0;
    if (!parseWhole(std::string_view(text).substr(0, x), w) || !parseWhole(std::string_view(text).substr(x + 1), h))
        return std::nullopt;
    if (w < 64 || h < 64 || w > 8192 || h > 8192) return std::nullopt;
    return Vec2{float(w), float(h)};
}

}  // namespace lollan
