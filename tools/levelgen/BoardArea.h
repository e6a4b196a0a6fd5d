#pragma once
// The largest grid the puzzle screen's board area shows with readable cells: read from the
// "Board" node of the scene and its grid's cell spacing.
#include <filesystem>
#include <optional>
#include <string>

namespace levelgen {

inline constexpr float kMinReadableCell = 42.0f;  // screen units of the 720 x 1280 layout

struct GridLimits {
    int maxRows = 0;
    int maxCols = 0;
    float width = 0;
    float height = 0;
};

// Nothing, with `error` set, when the scene has no "Board" node with a size.
std::optional<GridLimits> gridLimitsFromScene(const std::filesystem::path& sceneFile, std::string& error);

// The limits for a board of that size: as many cells as fit at kMinReadableCell, at most 10.
GridLimits gridLimitsFor(float width, float height, float spacing);

}  // namespace levelgen
