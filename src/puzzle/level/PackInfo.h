#pragma once
#include <string>
#include <vector>

#include "platform/core/scene/Color.h"
#include "puzzle/level/CategoryInfo.h"

namespace lollan {

// Pack colours are the engine's colours (float channels 0..1), so they go straight to the
// accent colour of the screens.
using PackColor = Color;

// One pack of categories; configuration read from packs.json.
struct PackInfo {
    std::string packName;
    PackColor color;         // white unless configured
    std::string background;  // picture path, empty for none
    std::vector<CategoryInfo> categoryInfos;
};

}  // namespace lollan
