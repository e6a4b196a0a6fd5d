#pragma once
// Sprites as textures of one SDL renderer, loaded once through SDL2_image.
// Sprite paths are found as SpriteFolder says.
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
        SDL_Texture* texture = nullptr;  // null: missing (logged once)
        Vec2 size;
        bool opaque = false;  // no pixel with alpha below 255
    };

    TextureCache(SDL_Renderer* renderer, AssetSource assets);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    const Entry& get(const std::string& sprite);
    std::size_t loadedCount() const { return entries_.size(); }
    std::filesystem::path resolve(const std::string& sprite) const;

private:
    SDL_Renderer* renderer_;
    SpriteFolder folder_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace lollan
