#pragma once
// Rasterised text of one SDL renderer, cached per Text widget and its revision.
// Each widget gets up to two textures: one of glyphs in fixed colours (the outline
// and <color> runs) and one of white glyphs tinted by the widget's colour when
// drawn, so colour and alpha animations never rasterise. A frame in which no text
// changed rasterises nothing; rasterisations() counts the times text was rendered.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/core/scene/Vec2.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace lollan {

class FontLibrary;
class Text;

class TextCache {
public:
    struct Layer {
        SDL_Texture* texture = nullptr;
        Vec2 offset;  // top-left, y-down, from the rectangle's top-left
        Vec2 size;
    };
    struct Entry {
        std::uint64_t revision = 0;
        std::string text;
        Vec2 rectSize;
        Layer fixed;  // outline and coloured runs
        Layer tinted; // white glyphs
        std::uint64_t lastUsed = 0;
    };

    TextCache(SDL_Renderer* renderer, FontLibrary& fonts);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    const Entry& get(const Text& text, Vec2 rectSize);
    // Drops textures of widgets not drawn for a while (destroyed or long hidden).
    void endFrame();

    std::uint64_t rasterisations() const { return rasterisations_; }
    std::size_t size() const { return entries_.size(); }

private:
    void rasterise(const Text& text, Vec2 rectSize, Entry& e);
    static void release(Entry& e);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::unordered_map<const Text*, Entry> entries_;
    std::uint64_t frame_ = 0;
    std::uint64_t rasterisations_ = 0;
};

}  // namespace lollan
