#pragma once
#include <string>
#include <vector>

#include "puzzle/level/CategoryInfo.h"

namespace lollan {

// An RGBA colour with float channels in 0..1.
struct PackColor {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    bool operator==(const PackColor&) const = default;
};

// One pack of categories; configuration read from packs.json.
struct PackInfo {
    std::string packName;
    PackColor color;           // white unless configured
    std::string background;    // picture path, empty for none
    std::vector<CategoryInfo> categoryInfos;
};

}  // namespace lollan
