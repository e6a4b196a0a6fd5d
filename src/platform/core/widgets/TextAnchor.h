#pragma once
// Alignment of text and of children in layout groups.
#include <optional>
#include <string_view>

namespace lollan {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

std::optional<TextAnchor> textAnchorFromName(std::string_view name);
// 0, 0.5 or 1 along x (left to right) or y (top to bottom).
float textAnchorFraction(TextAnchor anchor, int axis);

}  // namespace lollan
