/*
 * Turns text widgets into glyph images and keeps them between frames. A lookup compares the
 * widget's revision, size, scale and string with its entry and, on a difference, lays the text out
 * and composes its glyphs into a fixed-colour layer and a white one, both plain surfaces. Textures
 * come later and separately, when a layer is asked for in a colour, so a colour change costs a
 * pixel pass and no glyph rendering. The end of each frame advances the counter by which entries
 * grow old, and now and then unused ones are dropped.
 */
#include "platform/sdl/TextCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/core/widgets/Text.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/TextLayout.h"

namespace lollan {
namespace {

constexpr std::uint64_t kKeepFrames = 120;

// Channels are clamped and then rounded to the nearest step: 0.5 becomes 127.5 + 0.5 = 128.
SDL_Color toSdl(const Color& c) {
    auto ch = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// One rendered glyph image and its place in output pixels from the rectangle's top-left. The
// surface belongs to the list until compose() frees it.
struct Glyphs {
    SDL_Surface* surface;
    int x, y;
};

// Blends glyph images into one surface pre-filled with `base` at zero alpha, so the
// soft edges keep the glyph colour instead of fading to black.
TextCache::Layer compose(SDL_Renderer* renderer, std::vector<Glyphs>& parts, SDL_Color base) {
    TextCache::Layer layer;
    // A layer without glyphs keeps null pixels, for which texture() returns null.
    if (parts.empty()) return layer;
    int minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
    for (auto& p : parts) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x + p.surface->w);
        maxY = std::max(maxY, p.y + p.surface->h);
    }
    // The surface covers just the bounding box of the parts: images at x = -2 (50 wide) and x = 40
    // (30 wide) span -2 to 70, so it is 72 wide, and the offset of -2 puts it back in place when
    // drawn.
    const int w = std::max(1, maxX - minX), h = std::max(1, maxY - minY);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (target) {
        SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, base.r, base.g, base.b, 0));
        for (auto& p : parts) {
            SDL_SetSurfaceBlendMode(p.surface, SDL_BLENDMODE_BLEND);
            SDL_Rect dst{p.x - minX, p.y - minY, p.surface->w, p.surface->h};
            SDL_BlitSurface(p.surface, nullptr, target, &dst);
        }
        (void)renderer;
        layer.pixels = target;
        layer.offset = {float(minX), float(minY)};
        layer.size = {float(w), float(h)};
    }
    // The parts are freed even when the target could not be made, as the caller does not free
    // them.
    for (auto& p : parts) SDL_FreeSurface(p.surface);
    parts.clear();
    return layer;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {}

TextCache::~TextCache() {
    for (auto& [k, e] : entries_) release(e);
}

void TextCache::clear() {
    for (auto& [k, e] : entries_) release(e);
    entries_.clear();
}

// Resetting each layer clears its pointers, so the entry can be filled again at once and a second
// release does nothing.
void TextCache::release(Entry& e) {
    for (Layer* l : {&e.fixed, &e.tinted}) {
        if (l->texture) SDL_DestroyTexture(l->texture);
        if (l->pixels) SDL_FreeSurface(l->pixels);
        *l = {};
    }
}

// Returns the texture last baked if its colour still matches; otherwise multiplies the layer's
// pixels by the colour and uploads the result. The pixels stay untouched, so each bake starts from
// the original glyphs. After a failure the texture is null and the next call tries again. The
// pointer belongs to the layer and dies with the next colour change or release.
SDL_Texture* TextCache::texture(Layer& layer, std::uint32_t rgba) {
    if (!layer.pixels) return nullptr;
    if (layer.texture && layer.bakedColor == rgba) return layer.texture;
    if (layer.texture) SDL_DestroyTexture(layer.texture);
    layer.texture = nullptr;
    layer.bakedColor = rgba;
    SDL_Surface* src = layer.pixels;
    SDL_Surface* baked = src;
    // Multiplying by opaque white would change nothing, so the layer's own surface is uploaded
    // without a copy.
    if (rgba != 0xffffffffu) {
        baked = SDL_CreateRGBSurfaceWithFormat(0, src->w, src->h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!baked) return nullptr;
        // The colour is packed as RGBA with red on top, while the pixels are ARGB with alpha on
        // top, hence the different shifts.
        const Uint32 mr = (rgba >> 24) & 0xff, mg = (rgba >> 16) & 0xff, mb = (rgba >> 8) & 0xff, ma = rgba & 0xff;
        SDL_LockSurface(src);
        SDL_LockSurface(baked);
        for (int y = 0; y < src->h; ++y) {
            const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
            auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(baked->pixels) + y * baked->pitch);
            for (int x = 0; x < src->w; ++x) {
                const Uint32 p = in[x];
                // Adding 127 before dividing by 255 rounds to the nearest value: 128 times 128
                // gives 16511 / 255 = 64. A full 255 in either factor returns the other one
                // unchanged.
                const Uint32 a = ((p >> 24) * ma + 127) / 255, r = (((p >> 16) & 0xff) * mr + 127) / 255,
                             g = (((p >> 8) & 0xff) * mg + 127) / 255, b = ((p & 0xff) * mb + 127) / 255;
                out[x] = (a << 24) | (r << 16) | (g << 8) | b;
            }
        }
        SDL_UnlockSurface(baked);
        SDL_UnlockSurface(src);
    }
    layer.texture = SDL_CreateTextureFromSurface(renderer_, baked);
    if (layer.texture) SDL_SetTextureBlendMode(layer.texture, SDL_BLENDMODE_BLEND);
    // The texture holds its own copy of the pixels, so the baked surface can go, unless it is the
    // layer's own.
    if (baked != src) SDL_FreeSurface(baked);
    return layer.texture;
}

TextCache::Entry& TextCache::get(const Text& text, Vec2 rectSize, float scale) {
    // Whole units keep tiny size changes, as in a layout animation, from rendering the glyphs
    // again.
    rectSize = {std::round(rectSize.x), std::round(rectSize.y)};
    Entry& e = entries_[&text];
    // The text itself is compared too: a new widget may reuse a freed one's address.
    if (e.revision != text.revision() || e.rectSize != rectSize || e.scale != scale || e.text != text.text() ||
        e.lastUsed == 0) {
        release(e);
        e.revision = text.revision();
        e.rectSize = rectSize;
        e.scale = scale;
        e.text = text.text();
        rasterise(text, rectSize, scale, e);
    }
    // One ahead of the counter, so it is never 0 after a use, even in frame 0; a 0 above therefore
    // means an entry just created.
    e.lastUsed = frame_ + 1;
    return e;
}

void TextCache::rasterise(const Text& text, Vec2 rectSize, float scale, Entry& e) {
    ++rasterisations_;
    // Layout and glyphs work in output pixels, so the logical size is scaled first.
    const Vec2 px = rectSize * scale;
    const TextLayoutResult layout = layoutText(text, fonts_, px.x, px, scale);
    const auto& runs = text.runs();
    std::vector<Glyphs> fixedParts, tintedParts;
    // A thin outline does not vanish at small scales: width 1 at scale 0.4 rounds to 0 and is
    // raised to 1.
    const int outline = text.outline() ? std::max(1, int(std::lround(text.outlineWidth() * scale))) : 0;
    const SDL_Color outlineColor = toSdl(text.outlineColor());
    // The fixed layer's transparent background takes the outline colour or, without an outline,
    // that of the first coloured run drawn.
    SDL_Color fixedBase = outlineColor;
    bool fixedBaseSet = outline > 0;

    for (const TextSegment& seg : layout.segments) {
        if (!seg.font || seg.text.empty()) continue;
        bool blank = std::all_of(seg.text.begin(), seg.text.end(), [](char c) { return c == ' ' || c == '\t'; });
        if (blank) continue;
        const int x = int(std::lround(seg.x)), y = int(std::lround(seg.y));
        if (outline > 0) {
            // The outline uses the same face, size and style as the segment, so its shape fits the
            // glyphs laid over it.
            TTF_Font* of = seg.fallback ? fonts_.fallback(seg.fontSize, seg.bold, seg.italic, outline)
                                        : fonts_.font(text.font(), seg.fontSize, seg.bold, seg.italic, outline);
            if (of) {
                if (SDL_Surface* s = TTF_RenderUTF8_Blended(of, seg.text.c_str(), outlineColor)) {
                    // An outlined image is larger by the outline on each side, so it starts that
                    // much further up and left: x = 10 with an outline of 2 goes to 8.
                    fixedParts.push_back({s, x - outline, y - outline});
                }
            }
        }
        const TextRun& run = runs[seg.run];
        if (run.hasColor) {
            SDL_Color c = toSdl(run.color);
            if (!fixedBaseSet) {
                fixedBase = c;
                fixedBaseSet = true;
            }
            // Added after the segment's own outline, so it is blended on top of it.
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(seg.font, seg.text.c_str(), c)) fixedParts.push_back({s, x, y});
        } else if (outline > 0) {
            // Under an outline the white glyphs must sit above it, so they go to the tinted layer
            // which is drawn second.
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(seg.font, seg.text.c_str(), SDL_Color{255, 255, 255, 255})) {
                tintedParts.push_back({s, x, y});
            }
        } else if (SDL_Surface* s = TTF_RenderUTF8_Blended(seg.font, seg.text.c_str(), SDL_Color{255, 255, 255, 255})) {
            tintedParts.push_back({s, x, y});
        }
    }
    e.fixed = compose(renderer_, fixedParts, fixedBase);
    e.tinted = compose(renderer_, tintedParts, SDL_Color{255, 255, 255, 0});
}

// Sweeps every 60th frame rather than each one. An entry with lastUsed 59 goes at frame 180, as 59
// + 120 < 180; one with lastUsed 60 stays until frame 240.
void TextCache::endFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lastUsed + kKeepFrames < frame_) {
            release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace lollan
