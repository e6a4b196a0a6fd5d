#pragma once
// RGBA colour with float channels in [0, 1], and the HTML colour parser.
#include <optional>
#include <string>
#include <string_view>

namespace lollan {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }

    // "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a colour name ("red", "white", ...).
    static std::optional<Color> parseHtml(std::string_view text);
    // The platform form: returns false and leaves `out` untouched when the text is no colour.
    static bool tryParseHtmlString(std::string_view text, Color& out);

    // "#RRGGBB" or "#RRGGBBAA" when alpha is not 1.
    std::string toHtml() const;

    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Exactly y at t = 1 (x + (y - x) * 1 can miss it by a rounding step).
    static constexpr Color lerp(const Color& x, const Color& y, float t) {
        if (t == 1.0f) return y;
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace lollan
