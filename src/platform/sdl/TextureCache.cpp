/*
 * Loads sprites on first use and keeps them as textures until the held bytes exceed a budget. A
 * lookup stamps the entry with the current frame, and the end of the frame uses these stamps to
 * release the longest unused textures before it moves the counter on. Entries themselves are never
 * erased, so a failed sprite is remembered and a released one is loaded again. A texture pointer
 * taken from an entry is good until the end of the frame at least.
 */
#include "platform/sdl/TextureCache.h"

#include <algorithm>
#include <vector>

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/sdl/AssetRWops.h"
#include "platform/sdl/ImageLibrary.h"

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
    auto it = entries_.find(sprite);
    // A released entry has neither a texture nor the missing mark, so it falls through and loads
    // again.
    if (it != entries_.end() && (it->second.texture || it->second.missing)) {
        it->second.lastFrame = frame_;
        return it->second;
    }
    if (it == entries_.end()) it = entries_.emplace(sprite, Entry{}).first;
    Entry& e = it->second;
    e.lastFrame = frame_;
    ++loads_;
    const auto file = resolve(sprite);
    SDL_RWops* stream = file.empty() ? nullptr : openAssetRWops(folder_.assets(), file);
    const ImageLibrary& images = imageLibrary();
    // The stream is closed here because no loader will take it; the error is set afterwards so
    // that the warning below reports the library's failure.
    if (stream && !images.ok) {
        SDL_RWclose(stream);
        stream = nullptr;
        SDL_SetError("%s", images.error.c_str());
    }
    SDL_Surface* surface = stream ? images.loadRw(stream, 1) : nullptr;
    if (!surface) {
        sharedLog().warning("sprite \"" + sprite + "\" not found below " + folder_.assets().root().string() +
                            (file.empty() ? "" : std::string(": ") + SDL_GetError()));
        e.missing = true;
        return e;
    }
    // One known pixel layout puts alpha in the top byte for the scan below and makes 4 bytes per
    // pixel true for the budget.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!argb) {
        sharedLog().warning("sprite \"" + sprite + "\": " + SDL_GetError());
        e.missing = true;
        return e;
    }
    // Assumed opaque until a pixel proves otherwise; the first alpha below 255 ends both loops.
    e.opaque = true;
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h && e.opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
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
    if (e.texture) {
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        // Counted only once the texture exists, so the total matches what is held: 256 x 128
        // pixels add 131072 bytes.
        e.bytes = std::size_t(e.size.x) * std::size_t(e.size.y) * 4;
        held_ += e.bytes;
    } else {
        sharedLog().warning("sprite \"" + sprite + "\": no texture: " + SDL_GetError());
        e.missing = true;
    }
    return e;
}

void TextureCache::endFrame() {
    if (held_ > budget_) {
        std::vector<Entry*> idle;
        for (auto& [key, e] : entries_) {
            // A sprite drawn in this frame carries the current number and is passed over, even if
            // the total then stays above the budget.
            if (e.texture && e.lastFrame < frame_) idle.push_back(&e);
        }
        std::sort(idle.begin(), idle.end(), [](const Entry* a, const Entry* b) { return a->lastFrame < b->lastFrame; });
        // Oldest first, and no more than needed: 30 MB held against 24 MB, with idle sprites of 4,
        // 3 and 2 MB, releases the first two and stops at 23.
        for (Entry* e : idle) {
            if (held_ <= budget_) break;
            SDL_DestroyTexture(e->texture);
            e->texture = nullptr;
            held_ -= e->bytes;
            e->bytes = 0;
        }
    }
    ++frame_;
}

}  // namespace lollan
