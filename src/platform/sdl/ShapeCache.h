#pragma once
// Shapes baked into textures: a rectangle of a size, corner radius, colour and optional
// two-colour gradient, anti-aliased at rounded edges. Drawing a panel is then one plain
// texture copy, which SDL's software renderer does many times faster than a blended
// fill, a tinted copy or the triangles of an outline.
#include <array>
#include <cstdint>
#include <map>

struct SDL_Renderer;
struct SDL_Texture;

namespace lollan {

struct Color;

class ShapeCache {
public:
    // Colours as 8-bit RGBA; gradient: 0 none, 1 vertical (from bottom), 2 horizontal (from left).
    struct Key {
        int width, height, radius;
        std::uint32_t color;
        int gradient;
        std::uint32_t from, to;
        auto operator<=>(const Key&) const = default;
    };

    explicit ShapeCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~ShapeCache();
    ShapeCache(const ShapeCache&) = delete;
    ShapeCache& operator=(const ShapeCache&) = delete;

    // Null when the texture cannot be made.
    SDL_Texture* get(const Key& key);
    std::size_t size() const { return shapes_.size(); }
    // Drops every texture; shapes are drawn again when next asked for.
    void clear();
    std::size_t heldBytes() const { return bytes_; }
    // Shapes not drawn for a while go first when the cache is over its budget; never
    // one drawn in the frame that is ending.
    void endFrame();

    static std::uint32_t pack(const Color& c);

private:
    static constexpr std::size_t kMaxShapes = 768;
    static constexpr std::size_t kMaxBytes = 16u << 20;
    struct Shape {
        SDL_Texture* texture = nullptr;
        std::size_t bytes = 0;
        std::uint64_t lastFrame = 0;
    };
    SDL_Renderer* renderer_;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 1;
    std::map<Key, Shape> shapes_;
};

}  // namespace lollan
