/*
 * Keeps one SDL streaming texture per run-time picture and copies pixels into it when the
 * picture's version differs from the one last uploaded. A lookup finds the entry by address,
 * replaces a texture of the wrong size, uploads if needed and returns a texture the cache still
 * owns. Entries hold weak pointers, so the sweep at the end of a frame can tell which pictures are
 * gone.
 */
#include "platform/sdl/StreamingTextures.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/core/widgets/RuntimeTexture.h"

namespace lollan {

StreamingTextures::~StreamingTextures() {
    for (auto& [id, e] : entries_) {
        if (e.texture) SDL_DestroyTexture(e.texture);
    }
}

SDL_Texture* StreamingTextures::get(const std::shared_ptr<const RuntimeTexture>& picture) {
    if (!picture || picture->empty()) return nullptr;
    Entry& e = entries_[picture.get()];
    // A new entry's weak pointer is empty, which counts as expired, so first use takes this path
    // as well.
    if (e.picture.expired()) {
        // A picture that died may have left its address to this one: upload afresh.
        e.picture = picture;
        e.version = 0;
    }
    // An SDL texture cannot be resized, so a picture of another size needs a new one.
    if (e.texture && (e.width != picture->width() || e.height != picture->height())) {
        SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
    }
    if (!e.texture) {
        e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                      picture->width(), picture->height());
        if (!e.texture) {
            sharedLog().warning(std::string("run-time texture: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
        e.width = picture->width();
        e.height = picture->height();
        e.version = 0;
    }
    if (e.version != picture->version()) {
        // The pitch is 4 bytes per ARGB8888 pixel with no padding between rows: 640 pixels make
        // 2560 bytes.
        SDL_UpdateTexture(e.texture, nullptr, picture->pixels().data(), picture->width() * 4);
        e.version = picture->version();
        // New pixels in the same texture: the renderer's cached underlay must not take it for the old one.
        SDL_SetTextureUserData(e.texture, nullptr);
        ++uploads_;
    }
    return e.texture;
}

void StreamingTextures::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.picture.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace lollan
