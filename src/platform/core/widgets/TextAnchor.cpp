/*
 * Turns names into TextAnchor values and those into fractions along an axis, both relying on the
 * enum running row by row, three to a row.
 */
#include "platform/core/widgets/TextAnchor.h"

#include <array>

namespace lollan {

std::optional<TextAnchor> textAnchorFromName(std::string_view name) {
    // Must keep the enum's order, because the index found is cast to it.
    static constexpr std::array<std::string_view, 9> kNames{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                            "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                            "LowerLeft",  "LowerCenter",  "LowerRight"};
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<TextAnchor>(i);
    }
    return std::nullopt;
}

float textAnchorFraction(TextAnchor anchor, int axis) {
    const int i = static_cast<int>(anchor);
    // LowerCenter is 7: 7 % 3 = 1 gives 0.5 across, and 7 / 3 = 2 gives 1 down.
    return axis == 0 ? static_cast<float>(i % 3) * 0.5f : static_cast<float>(i / 3) * 0.5f;
}

}  // namespace lollan
