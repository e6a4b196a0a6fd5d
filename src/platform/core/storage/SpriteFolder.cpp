/*
 * Probes four candidate paths in a fixed order, the first regular file winning, so "bigBg/1" can
 * reach images/bigBg/1.png only after three misses; a probe that errors counts as a miss.
 */
#include "platform/core/storage/SpriteFolder.h"

namespace lollan {

std::filesystem::path SpriteFolder::resolve(const std::string& sprite) const {
    const std::filesystem::path p(sprite);
    std::error_code ec;
    for (const auto& candidate : {assetDir_ / p, assetDir_ / (sprite + ".png"), assetDir_ / "images" / p,
                                  assetDir_ / "images" / (sprite + ".png")}) {
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return {};
}

}  // namespace lollan
