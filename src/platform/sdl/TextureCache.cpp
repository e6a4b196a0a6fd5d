#include "platform/sdl/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/Log.h"

namespace lollan {

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path assetDir)
    : renderer_(renderer), assetDir_(std::move(assetDir)), folder_(assetDir_) {}

TextureCache::~TextureCache() {
    for (auto& [k, e] : entries_) {
        if (e.texture) SDL_DestroyTexture(e.texture);
    }
}

std::filesystem::path TextureCache::resolve(const std::string& sprite) const { return folder_.resolve(sprite); }

const TextureCache::Entry& TextureCache::get(const std::string& sprite) {
    if (auto it = entries_.find(sprite); it != entries_.end()) return it->second;
    Entry e;
    const auto file = resolve(sprite);
    SDL_Surface* surface = file.empty() ? nullptr : IMG_Load(file.string().c_str());
    if (!surface) {
        Log::warning("sprite \"" + sprite + "\" not found below " + assetDir_.string() +
                     (file.empty() ? "" : std::string(": ") + IMG_GetError()));
    } else {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        if (argb) {
            e.opaque = true;
            SDL_LockSurface(argb);
            for (int y = 0; y < argb->h && e.opaque; ++y) {
                const auto* row =
                    reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
                for (int x = 0; x < argb->w; ++x) {
                    if ((row[x] >> 24) != 0xff) {
                        e.opaque = false;
                        break;
                    }
                }
            }
            SDL_UnlockSurface(argb);
            e.texture = SDL_CreateTextureFromSurface(renderer_, argb);
            e.size = {float(argb->w), float(argb->h)};
            SDL_FreeSurface(argb);
            if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        }
    }
    return entries_.emplace(sprite, e).first->second;
}

}  // namespace lollan
