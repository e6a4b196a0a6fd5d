/*
 * Looks in the asset root before "images", the plain name before ".png" in both, and returns the
 * first path the assets contain.
 */
#include "platform/core/storage/SpriteFolder.h"

namespace lollan {

std::filesystem::path SpriteFolder::resolve(const std::string& sprite) const {
    const std::filesystem::path p(sprite);
    const auto& root = assets_.root();
    for (const auto& candidate :
         {root / p, root / (sprite + ".png"), root / "images" / p, root / "images" / (sprite + ".png")}) {
        if (assets_.contains(candidate)) return candidate;
    }
    return {};
}

}  // namespace lollan
