#pragma once
// A colour of the current theme as the puzzle screens apply it.
#include <optional>
#include <string_view>

namespace lollan {

struct ThemeColor {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    // "#rrggbb" (or "#rrggbbaa"); nullopt for anything else.
    static std::optional<ThemeColor> parse(std::string_view text);

    friend bool operator==(const ThemeColor&, const ThemeColor&) = default;
};

}  // namespace lollan
