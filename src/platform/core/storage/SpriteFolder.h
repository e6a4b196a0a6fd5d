#pragma once
// Where sprites live: a sprite path is looked up below the asset folder as given,
// with ".png" added, and below "images/" (scene files name land sprites "bigBg/1").
// The renderer loads from here; game code asks only whether a sprite exists (a land's
// art that is missing clears the image instead of showing a broken picture).
#include <filesystem>
#include <string>

#include "platform/core/storage/AssetSource.h"

namespace lollan {

class SpriteLookup {
public:
    virtual ~SpriteLookup() = default;
    virtual bool hasSprite(const std::string& sprite) const = 0;
};

class SpriteFolder final : public SpriteLookup {
public:
    explicit SpriteFolder(AssetSource assets) : assets_(std::move(assets)) {}

    // The file of a sprite, or empty when there is none.
    const AssetSource& assets() const { return assets_; }
    std::filesystem::path resolve(const std::string& sprite) const;
    bool hasSprite(const std::string& sprite) const override { return !sprite.empty() && !resolve(sprite).empty(); }

private:
    AssetSource assets_;
};

}  // namespace lollan
