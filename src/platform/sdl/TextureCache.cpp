#include "platform/sdl/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/Log.h"
#include "platform/sdl/AssetRWops.h"

namespace lollan {

TextureCache::TextureCache(SDL_Renderer* renderer, AssetSource assets)
    : renderer_(renderer), folder_(std::move(assets)) {}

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
    SDL_RWops* stream = file.empty() ? nullptr : openAssetRWops(folder_.assets(), file);
    SDL_Surface* surface = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!surface) {
        Log::warning("sprite \"" + sprite + "\" not found below " + folder_.assets().root().string() +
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
