#pragma once
// Sprites as textures of one SDL renderer, loaded through SDL2_image the first time a
// frame draws them. Sprite paths are found as SpriteFolder says.
//
// The pixels held stay under a budget: at the end of a frame the sprites drawn least
// recently are released (a panel that has not been shown for a while gives its
// pictures back first) until the rest fit; a released sprite loads again when it is
// next drawn. The software renderer keeps each texture as a surface, so the budget
// counts what a texture costs there too: width x height x 4 bytes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>

#include "platform/core/scene/Vec2.h"
#include "platform/core/storage/SpriteFolder.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace lollan {

class TextureCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;  // null: missing (logged once), or released
        Vec2 size;
        bool opaque = false;  // no pixel with alpha below 255
        bool missing = false;
        std::uint64_t lastFrame = 0;  // the frame that last drew it
        std::size_t bytes = 0;
    };
    static constexpr std::size_t kDefaultBudgetBytes = 24u << 20;

    TextureCache(SDL_Renderer* renderer, AssetSource assets);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    const Entry& get(const std::string& sprite);
    // Releases the least recently drawn sprites until what is held fits the budget;
    // never one drawn in the frame that is ending.
    void endFrame();
    void setBudget(std::size_t bytes) { budget_ = bytes; }
    std::size_t heldBytes() const { return held_; }
    std::size_t loadedCount() const { return entries_.size(); }
    std::uint64_t loads() const { return loads_; }
    std::filesystem::path resolve(const std::string& sprite) const;

private:
    SDL_Renderer* renderer_;
    SpriteFolder folder_;
    std::unordered_map<std::string, Entry> entries_;
    std::size_t budget_ = kDefaultBudgetBytes;
    std::size_t held_ = 0;
    std::uint64_t frame_ = 1;
    std::uint64_t loads_ = 0;
};

}  // namespace lollan
