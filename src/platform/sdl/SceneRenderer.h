#pragma once
// Draws a Scene with an SDL renderer: rectangles (solid, rounded, per-corner
// gradients), sprites, horizontal / vertical / radial fill, widget colour times
// CanvasGroup alpha, node scale and rotation, RectMask clipping, and text with
// rich-text colour runs and outline. The scene is y-up over its logical screen;
// the renderer's logical size must match it.
//
// Axis-aligned solid rectangles and sprites go through the renderer's rect calls;
// anything rotated, rounded, filled or shaded is drawn as triangles.
//
// Three shortcuts keep a frame cheap without changing a pixel: pictures wholly outside
// the clip (a scroll view's viewport, the screen) are not sent; whatever lies beneath
// the last opaque full-screen picture is not drawn; and the start of the frame that did
// not change since the last one (a screen beneath a panel's shade, a menu's still
// background and cards) is drawn once into a texture and copied while the pictures it
// is made of stay the same (every picture is hashed each frame).
#include <cstddef>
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
struct SDL_Rect;
struct SDL_FRect;
struct SDL_Color;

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
    int culled = 0;                        // last frame: pictures outside the clip, not sent
    bool coveredSkipped = false;           // last frame: an opaque full-screen picture hid what lies beneath
    std::uint64_t underlayReuses = 0;      // frames that copied the cached start, since made
    std::uint64_t underlayRedraws = 0;     // times the start was drawn into its texture, since made
    int cachedPictures = 0;                // last frame: pictures that came from the cached start
    std::size_t cachedTexts = 0;           // rasterised texts kept
    std::size_t cachedShapes = 0;          // rounded shapes kept
    std::uint64_t spriteLoads = 0;         // sprite files loaded (again after a release), since made
    std::size_t spriteBytes = 0;           // sprite pixels held now
};

// Each can be turned off, so tests and tools can compare the pixels with and without.
struct DrawShortcuts {
    bool cull = true;
    bool skipCovered = true;
    bool cacheUnderlay = true;
};

// Told around every picture the renderer sends, with the node it belongs to (null for
// the cached underlay's copy), so a benchmark can time where a frame goes. While one
// is set every picture is flushed on its own, which is slower than a plain frame.
class DrawObserver {
public:
    virtual ~DrawObserver() = default;
    virtual void beforePicture(const Node* node) = 0;
    virtual void afterPicture(const Node* node) = 0;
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
    DrawShortcuts shortcuts;
    DrawObserver* observer = nullptr;
    RenderStats stats() const;

    Vec2 measure(const Text& text, float wrapWidth) const override;

    // Low memory: lets go of the text and shape textures, which the next frames remake.
    void dropCaches();
    // The most sprite pixels kept between frames (see TextureCache).
    void setTextureBudget(std::size_t bytes);

    SDL_Renderer* sdlRenderer() const { return renderer_; }

private:
    struct Clip {
        bool on = false;
        int x = 0, y = 0, w = 0, h = 0;
    };
    // Where a traversal sends its pictures: to the renderer, or only into the hash.
    enum class Pass { Draw, Hash };
    // The last opaque full-screen picture: nothing beneath it is drawn.
    const Node* findCover(const Scene& scene);
    void findCoverIn(const Node& node, float groupAlpha, bool clipped, int depth, const Node*& cover);
    // Draws the roots in order. Nodes before `from` in drawing order are skipped. Of the
    // pictures sent, the first `skipPictures` are left out and the walk ends before the
    // one numbered `stopPictures`.
    void traverse(const Scene& scene, const Node* from, std::size_t skipPictures = 0,
                  std::size_t stopPictures = SIZE_MAX);
    bool ancestorOf(const Node& node, const Node* of) const;
    // The output's pixels, and its logical size (0 when it has none).
    struct Output {
        int width = 0, height = 0, logicalW = 0, logicalH = 0;
    };
    void drawCached(const Scene& scene, const Node* cover, Output output);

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

    // Every picture goes through one of these: culled, hashed or sent.
    bool outsideClip(float minX, float minY, float maxX, float maxY);
    bool admit();
    void notePicture();
    void emitFill(const SDL_FRect& dst, SDL_Color c);
    void emitCopy(SDL_Texture* tex, const SDL_Rect* src, const SDL_FRect& dst, SDL_Color c, bool blend);
    void emitCopyEx(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, double angle, SDL_Color c);
    void emitGeometry(SDL_Texture* tex, const SDL_Vertex* v, int count, const int* indices, int indexCount);
    void observeBefore();
    void observeAfter();
    void hashTexture(SDL_Texture* tex);
    void hashClip();
    void hashBytes(const void* data, std::size_t size);
    template <class T>
    void hashValue(const T& v) {
        hashBytes(&v, sizeof v);
    }

    SDL_Renderer* renderer_;
    bool software_ = false;  // SDL's software renderer: a target texture draws as the screen does
    float screenWidth_ = 720.0f;
    float screenHeight_ = 1280.0f;
    float textScale_ = 1.0f;
    const Text* caretText_ = nullptr;  // the text of the focused input field
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<ShapeCache> shapes_;
    std::unique_ptr<StreamingTextures> pictures_;
    RenderStats stats_;
    // Per traversal.
    Pass pass_ = Pass::Draw;
    Clip clip_;
    const Node* skipTo_ = nullptr;   // skipping until this node
    const Node* current_ = nullptr;  // whose pictures are being sent
    bool stopped_ = false;
    std::uint64_t hash_ = 0;
    std::size_t picture_ = 0;  // pictures met in this traversal
    std::size_t skipPictures_ = 0;
    std::size_t stopPictures_ = SIZE_MAX;
    std::size_t skipToPicture_ = 0;  // the number of the first picture of skipTo_
    // Per picture of this frame: its node, and the number of that node's first picture.
    struct PictureNode {
        const Node* node;
        std::size_t first;
    };
    std::vector<PictureNode> pictureNodes_;
    // The hash after each picture of this frame and of the last one.
    std::vector<std::uint64_t> prefix_, lastPrefix_;
    // The cached start: its texture, how many pictures it holds and the hash after them.
    // It is made only of at least kMinCached pictures, and made again to take more once
    // kGrowCached more have held still.
    static constexpr std::size_t kMinCached = 3;
    static constexpr std::size_t kGrowCached = 4;
    SDL_Texture* underlay_ = nullptr;
    int underlayW_ = 0, underlayH_ = 0;
    std::size_t cachedPictures_ = 0;
    std::uint64_t underlayHash_ = 0;
    std::uintptr_t textureSerials_ = 0;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace lollan
