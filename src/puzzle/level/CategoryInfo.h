#pragma once
#include <optional>
#include <string>
#include <vector>

#include "puzzle/level/LevelData.h"

namespace lollan {

// One category of a pack: configuration plus the levels built from it at start.
struct CategoryInfo {
    std::string displayName;
    int coinsAwarded = 0;  // kept in the model; nothing pays it out
    // The text of each level file in play order; an empty optional is a missing file.
    std::vector<std::optional<std::string>> levelFiles;
    // Filled by numberLevels: one LevelData per present level file, same order.
    std::vector<LevelData> LevelDatas;
};

}  // namespace lollan
