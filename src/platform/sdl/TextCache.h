#pragma once
// Rasterised text of one SDL renderer, cached per Text widget and its revision.
// Each widget gets up to two layers: glyphs in fixed colours (the outline and <color>
// runs) and white glyphs that take the widget's colour. The widget colour and alpha are
// baked into a copy of the layer's pixels (SDL's software renderer copies untinted
// textures far faster than it tints them), so colour and alpha animations never
// rasterise text again. A frame in which no text changed rasterises nothing;
// rasterisations() counts the times glyphs were rendered.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/core/scene/Vec2.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace lollan {

class FontLibrary;
class Text;

class TextCache {
public:
    struct Layer {
        SDL_Surface* pixels = nullptr;   // white or fixed colours, full alpha
        SDL_Texture* texture = nullptr;  // pixels times bakedColor
        std::uint32_t bakedColor = 0;    // RGBA, 8 bits each
        Vec2 offset;                     // top-left, y-down, from the rectangle's top-left
        Vec2 size;
    };
    struct Entry {
        std::uint64_t revision = 0;
        std::string text;
        Vec2 rectSize;
        float scale = 1.0f;  // pixels per logical unit the layers were made for
        Layer fixed;         // outline and coloured runs
        Layer tinted;        // white glyphs
        std::uint64_t lastUsed = 0;
    };

    TextCache(SDL_Renderer* renderer, FontLibrary& fonts);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // `scale`: output pixels per logical unit (crisp text in large windows).
    Entry& get(const Text& text, Vec2 rectSize, float scale = 1.0f);
    // The layer's texture with `rgba` multiplied in (made when the colour changed).
    SDL_Texture* texture(Layer& layer, std::uint32_t rgba);
    // Drops textures of widgets not drawn for a while (destroyed or long hidden).
    void endFrame();
    // Drops every texture; texts are rasterised again when next drawn.
    void clear();

    std::uint64_t rasterisations() const { return rasterisations_; }
    std::size_t size() const { return entries_.size(); }

private:
    void rasterise(const Text& text, Vec2 rectSize, float scale, Entry& e);
    static void release(Entry& e);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::unordered_map<const Text*, Entry> entries_;
    std::uint64_t frame_ = 0;
    std::uint64_t rasterisations_ = 0;
};

}  // namespace lollan
