/*
 * Draws rounded rectangles, plain or with a gradient, pixel by pixel into textures and keeps them
 * for reuse. get() finds or makes a shape and stamps it with the current frame. endFrame() must
 * follow each frame's drawing: it trims the cache by those stamps and advances the frame number.
 */
#include "platform/sdl/ShapeCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <SDL.h>

#include "platform/core/scene/Color.h"

namespace lollan {
namespace {

float ch(std::uint32_t c, int shift) { return float((c >> shift) & 0xff) / 255.0f; }

}  // namespace

// Red is in the top byte and alpha in the lowest, so opaque red is 0xff0000ff. Channels are
// clamped and rounded: 0.5 becomes 128.
std::uint32_t ShapeCache::pack(const Color& c) {
    auto b = [](float v) { return std::uint32_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return (b(c.r) << 24) | (b(c.g) << 16) | (b(c.b) << 8) | b(c.a);
}

ShapeCache::~ShapeCache() { clear(); }

// Pointers that get() returned earlier are dead after this.
void ShapeCache::clear() {
    for (auto& [k, shape] : shapes_) {
        if (shape.texture) SDL_DestroyTexture(shape.texture);
    }
    shapes_.clear();
    bytes_ = 0;
}

void ShapeCache::endFrame() {
    if (bytes_ > kMaxBytes || shapes_.size() > kMaxShapes) {
        std::vector<std::map<Key, Shape>::iterator> idle;
        for (auto it = shapes_.begin(); it != shapes_.end(); ++it) {
            // Shapes used in this frame are never dropped, so the cache may stay over its limits.
            if (it->second.lastFrame < frame_) idle.push_back(it);
        }
        std::sort(idle.begin(), idle.end(), [](auto a, auto b) { return a->second.lastFrame < b->second.lastFrame; });
        for (auto it : idle) {
            if (bytes_ <= kMaxBytes && shapes_.size() <= kMaxShapes) break;
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            bytes_ -= it->second.bytes;
            // Erasing from a map leaves the other collected iterators valid.
            shapes_.erase(it);
        }
    }
    ++frame_;
}

SDL_Texture* ShapeCache::get(const Key& in) {
    Key key = in;
    key.width = std::clamp(key.width, 1, 4096);
    key.height = std::clamp(key.height, 1, 4096);
    // At most half the shorter side: 100 x 40 with radius 30 gets 20. Lookup and storage both use
    // the clamped key, so equal results share one texture.
    key.radius = std::clamp(key.radius, 0, std::min(key.width, key.height) / 2);
    if (auto it = shapes_.find(key); it != shapes_.end()) {
        it->second.lastFrame = frame_;
        return it->second.texture;
    }
    // Colour animations make new shapes every frame; endFrame() lets the old ones go.
    const std::size_t bytes = std::size_t(key.width) * std::size_t(key.height) * 4;
    bytes_ += bytes;

    SDL_Texture* tex = nullptr;
    const int w = key.width, h = key.height;
    if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
        SDL_LockSurface(s);
        const float r = float(key.radius);
        const float cr = ch(key.color, 24), cg = ch(key.color, 16), cb = ch(key.color, 8), ca = ch(key.color, 0);
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < w; ++x) {
                float a = 1.0f;
                if (r > 0) {
                    // Distance from the pixel centre to the rounded outline (negative inside).
                    const float px = float(x) + 0.5f, py = float(y) + 0.5f;
                    // Only corner pixels have both parts above zero. In a 100 x 40 shape with
                    // radius 20, pixel (0, 0) lies about 7.6 outside and gets 0, while (0, 20)
                    // gets about 0.99.
                    const float qx = std::max(std::fabs(px - w * 0.5f) - (w * 0.5f - r), 0.0f);
                    const float qy = std::max(std::fabs(py - h * 0.5f) - (h * 0.5f - r), 0.0f);
                    a = std::clamp(0.5f - (std::sqrt(qx * qx + qy * qy) - r), 0.0f, 1.0f);
                }
                float pr = cr, pg = cg, pb = cb, pa = ca * a;
                if (key.gradient != 0) {
                    // Surface rows run top-down; a vertical gradient starts at the bottom.
                    const float t =
                        key.gradient == 1 ? 1.0f - (float(y) + 0.5f) / float(h) : (float(x) + 0.5f) / float(w);
                    // The gradient multiplies the base colour, alpha included. With 40 rows, t
                    // runs from 0.0125 at the bottom to 0.9875 at the top.
                    pr *= ch(key.from, 24) + (ch(key.to, 24) - ch(key.from, 24)) * t;
                    pg *= ch(key.from, 16) + (ch(key.to, 16) - ch(key.from, 16)) * t;
                    pb *= ch(key.from, 8) + (ch(key.to, 8) - ch(key.from, 8)) * t;
                    pa *= ch(key.from, 0) + (ch(key.to, 0) - ch(key.from, 0)) * t;
                }
                // Pixels put alpha first, unlike the key, and colour is not premultiplied, as
                // SDL_BLENDMODE_BLEND expects.
                row[x] = (Uint32(pa * 255.0f + 0.5f) << 24) | (Uint32(pr * 255.0f + 0.5f) << 16) |
                         (Uint32(pg * 255.0f + 0.5f) << 8) | Uint32(pb * 255.0f + 0.5f);
            }
        }
        SDL_UnlockSurface(s);
        tex = SDL_CreateTextureFromSurface(renderer_, s);
        if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(s);
    }
    // A failed shape is stored too, as null, and is not tried again while its entry lasts.
    shapes_[key] = Shape{tex, bytes, frame_};
    return tex;
}

}  // namespace lollan
