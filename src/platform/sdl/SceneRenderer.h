#pragma once
// Draws a Scene with an SDL renderer: rectangles (solid, rounded, per-corner
// gradients), sprites, horizontal / vertical / radial fill, widget colour times
// CanvasGroup alpha, node scale and rotation, RectMask clipping, and text with
// rich-text colour runs and outline. The scene is y-up over its logical screen;
// the renderer's logical size must match it.
//
// Axis-aligned solid rectangles and sprites go through the renderer's rect calls;
// anything rotated, rounded, filled or shaded is drawn as triangles.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/scene/Color.h"
#include "platform/core/scene/Vec2.h"
#include "platform/core/storage/AssetSource.h"
#include "platform/core/widgets/Text.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace lollan {

class Scene;
class Node;
class Image;
class MeshGraphic;
class ParticleEffect;
class FontLibrary;
class TextCache;
class TextureCache;
class ShapeCache;
class StreamingTextures;
class Gradient;

struct RenderStats {
    std::uint64_t frames = 0;
    std::uint64_t textRasterisations = 0;  // since the renderer was made
    int nodesDrawn = 0;                    // last frame
    int drawCalls = 0;                     // last frame
    std::uint64_t pictureUploads = 0;      // run-time pictures sent to textures, since made
    std::size_t cachedTexts = 0;           // rasterised texts kept
    std::size_t cachedShapes = 0;          // rounded shapes kept
};

class SceneRenderer : public TextMeasurer {
public:
    SceneRenderer(SDL_Renderer* renderer, AssetSource assets);
    ~SceneRenderer() override;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears to the clear colour and draws every visible root. Does not present.
    void draw(const Scene& scene);

    Color clearColor{0.06f, 0.05f, 0.12f, 1.0f};
    RenderStats stats() const;

    Vec2 measure(const Text& text, float wrapWidth) const override;

    // Low memory: lets go of the text and shape textures, which the next frames remake.
    void dropCaches();

    SDL_Renderer* sdlRenderer() const { return renderer_; }

private:
    struct Clip {
        bool on = false;
        int x = 0, y = 0, w = 0, h = 0;
    };
    void drawNode(const Node& node, float groupAlpha, Clip clip);
    void drawImage(const Node& node, const Image& image, Color color);
    void drawText(const Node& node, const Text& text, Color color);
    void drawParticles(const Node& node, const ParticleEffect& fx, float groupAlpha);
    void drawMesh(const Node& node, const MeshGraphic& mesh, Color color);
    void drawTexturedQuad(const Node& node, SDL_Texture* tex, Rect local, Rect uv, Color color, bool opaque,
                          const Gradient* gradient = nullptr);
    void drawPolygon(const Node& node, const std::vector<Vec2>& local, Rect uvSpace, SDL_Texture* tex, Color color,
                     Vec2 center);
    void applyClip(const Clip& clip);

    SDL_Renderer* renderer_;
    float screenHeight_ = 1280.0f;
    float textScale_ = 1.0f;
    const Text* caretText_ = nullptr;  // the text of the focused input field
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<ShapeCache> shapes_;
    std::unique_ptr<StreamingTextures> pictures_;
    RenderStats stats_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace lollan
