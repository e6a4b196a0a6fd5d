/*
 * Draws a scene's node tree through SDL, each node's own components before its children.
 * SceneRenderer::draw looks for a covering node to start from, then walks the tree straight to the
 * output or goes through drawCached, which first walks it in the Hash pass and then draws what the
 * cached texture lacks. The component methods turn y-up scene units into SDL's y-down ones and end
 * in the emit methods, where pictures are culled, numbered, hashed or drawn. Pictures are known by
 * their number, so both passes must emit them in the same order.
 */
#include "platform/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <SDL.h>

#include "platform/core/Gradient.h"
#include "platform/core/scene/Scene.h"
#include "platform/core/widgets/CanvasGroup.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/InputField.h"
#include "platform/core/widgets/MeshGraphic.h"
#include "platform/core/widgets/ParticleEffect.h"
#include "platform/core/widgets/RectMask.h"
#include "platform/core/widgets/RuntimeTexture.h"
#include "platform/core/widgets/Selectable.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/ShapeCache.h"
#include "platform/sdl/StreamingTextures.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextLayout.h"
#include "platform/sdl/TextureCache.h"

namespace lollan {
namespace {

constexpr float kPi = 3.14159265358979323846f;
// How far below a root a full-screen picture is looked for (Canvas/panel/shade/...).
constexpr int kLayerDepth = 4;

// Clamps, then rounds to the nearest step: 0.5 gives 128. An alpha of 0.999 already gives 255 and
// so counts as opaque wherever 255 is tested.
Uint8 channel(float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
SDL_Color toSdl(const Color& c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }
Color mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The zeros are compared exactly, so even a tiny rotation fails, and so does a mirrored or
// collapsed node, whose a or d is not positive.
bool axisAligned(const Matrix2D& m) { return m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0; }

// Corners of a rectangle with rounded corners, counter-clockwise from the bottom-left arc.
std::vector<Vec2> roundedRect(const Rect& r, float radius) {
    // Arcs wider than half the shorter side would overlap: a 100 by 20 rectangle cuts a radius of
    // 30 down to 10.
    radius = std::min({radius, r.width * 0.5f, r.height * 0.5f});
    std::vector<Vec2> pts;
    if (radius <= 0.5f) {
        pts = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
        return pts;
    }
    // A radius of 10 gives 5 steps, so 6 points a corner and 24 in all.
    const int steps = std::clamp(int(radius / 2.0f), 4, 16);
    const Vec2 centers[4] = {{r.x + radius, r.y + radius},
                             {r.x + r.width - radius, r.y + radius},
                             {r.x + r.width - radius, r.y + r.height - radius},
                             {r.x + radius, r.y + r.height - radius}};
    for (int c = 0; c < 4; ++c) {
        // Corner c starts at 180 + 90 * c degrees: the bottom-left arc runs from 180 to 270, the
        // bottom-right one from 270 to 360, and so on round.
        const float a0 = kPi + c * kPi * 0.5f;
        for (int i = 0; i <= steps; ++i) {
            const float a = a0 + (kPi * 0.5f) * float(i) / float(steps);
            pts.push_back({centers[c].x + std::cos(a) * radius, centers[c].y + std::sin(a) * radius});
        }
    }
    return pts;
}

// Keeps the part of a convex polygon where dot(p, n) <= limit.
std::vector<Vec2> clipHalfPlane(const std::vector<Vec2>& poly, Vec2 n, float limit) {
    std::vector<Vec2> out;
    auto side = [&](Vec2 p) { return p.x * n.x + p.y * n.y - limit; };
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        const float da = side(a), db = side(b);
        // A point on the line counts as inside, and the strict signs in the next test keep it from
        // being added a second time. An edge with da = -2 and db = 6 crosses at t = -2 / -8 =
        // 0.25, a quarter of the way from a to b.
        if (da <= 0) out.push_back(a);
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
            const float t = da / (da - db);
            out.push_back(a + (b - a) * t);
        }
    }
    return out;
}

// Where a ray from `c` at angle `a` leaves the rectangle.
Vec2 rayToRect(Vec2 c, float a, const Rect& r) {
    // t becomes the distance to the nearest side the ray heads for. A direction part within 1e-6
    // of zero is left out, which avoids dividing by almost nothing. From the centre of a 20 by 10
    // rectangle at angle 0 only the right side counts and t is 10. The start must lie in or on the
    // rectangle.
    const float dx = std::cos(a), dy = std::sin(a);
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (r.x + r.width - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (r.x - c.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (r.y + r.height - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (r.y - c.y) / dy);
    if (t > 1e8f) t = 0;
    return {c.x + dx * t, c.y + dy * t};
}

// The filled sector of a radial fill as a fan around its centre (first point).
std::vector<Vec2> radialFill(const Rect& r, FillMethod method, int origin, bool clockwise, float amount) {
    Vec2 c;
    float start = 0, span = 0;  // span: the full sweep; start: where a counter-clockwise sweep starts
    switch (method) {
        case FillMethod::Radial90: {
            // Origin corners: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
            const Vec2 corners[4] = {
                {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
            const float starts[4] = {0, -kPi * 0.5f, kPi, kPi * 0.5f};
            // The mask keeps the index inside the four-entry tables whatever the origin, so 5 acts
            // as 1.
            c = corners[origin & 3];
            start = starts[origin & 3];
            span = kPi * 0.5f;
            break;
        }
        case FillMethod::Radial180: {
            // Origin edges: 0 bottom, 1 left, 2 top, 3 right.
            const Vec2 mids[4] = {{r.x + r.width * 0.5f, r.y},
                                  {r.x, r.y + r.height * 0.5f},
                                  {r.x + r.width * 0.5f, r.y + r.height},
                                  {r.x + r.width, r.y + r.height * 0.5f}};
            const float starts[4] = {0, -kPi * 0.5f, kPi, kPi * 0.5f};
            c = mids[origin & 3];
            start = starts[origin & 3];
            span = kPi;
            break;
        }
        default: {
            // Origin: 0 bottom, 1 right, 2 top, 3 left.
            const float starts[4] = {-kPi * 0.5f, 0, kPi * 0.5f, kPi};
            c = r.center();
            start = starts[origin & 3];
            span = 2 * kPi;
            break;
        }
    }
    // a0 and a1 bound the sector counter-clockwise, with a0 the smaller, whichever way the fill
    // runs. A clockwise Radial360 goes down from its start, while a clockwise quarter or half
    // begins at the far end of its span: Radial90 at the bottom-left with amount 0.5 covers 45 to
    // 90 degrees.
    const float sweep = span * amount;
    float a0, a1;
    if (clockwise && method == FillMethod::Radial360) {
        a1 = start;
        a0 = start - sweep;
    } else if (clockwise) {
        a1 = start + span;
        a0 = a1 - sweep;
    } else {
        a0 = start;
        a1 = start + sweep;
    }
    std::vector<float> angles{a0};
    // Every rectangle corner inside the sweep keeps the outline exact.
    const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    for (const Vec2& k : corners) {
        const Vec2 d = k - c;
        // A quarter fill has its centre on a corner, and that corner has no direction from it. The
        // angles of the others are moved by whole turns into the turn that begins at a0, so the
        // comparison with a1 also works for a sweep across 180 degrees.
        if (d.length() < 1e-3f) continue;
        float a = std::atan2(d.y, d.x);
        while (a < a0) a += 2 * kPi;
        while (a - 2 * kPi >= a0) a -= 2 * kPi;
        if (a > a0 && a < a1) angles.push_back(a);
    }
    std::sort(angles.begin(), angles.end());
    // The corners kept all lie below a1, so adding it after the sort leaves the angles in order. A
    // square filled a quarter counter-clockwise from the bottom gives -90, -45 and 0 degrees.
    angles.push_back(a1);
    std::vector<Vec2> fan{c};
    for (float a : angles) fan.push_back(rayToRect(c, a, r));
    return fan;
}

}  // namespace

// texts_ is built from *fonts_, so fonts_ has to stay declared ahead of it in the class. The
// renderer is only borrowed here.
SceneRenderer::SceneRenderer(SDL_Renderer* renderer, AssetSource assets)
    : renderer_(renderer),
      fonts_(std::make_unique<FontLibrary>(assets)),
      textures_(std::make_unique<TextureCache>(renderer, assets)),
      texts_(std::make_unique<TextCache>(renderer, *fonts_)),
      shapes_(std::make_unique<ShapeCache>(renderer)),
      pictures_(std::make_unique<StreamingTextures>(renderer)) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::string(info.name) == "software";
}

void SceneRenderer::setTextureBudget(std::size_t bytes) { textures_->setBudget(bytes); }

// SDL_DestroyRenderer frees the textures made with it, so this object has to be destroyed before
// the renderer.
SceneRenderer::~SceneRenderer() {
    if (underlay_) SDL_DestroyTexture(underlay_);
}

RenderStats SceneRenderer::stats() const {
    RenderStats s = stats_;
    s.textRasterisations = texts_->rasterisations();
    s.pictureUploads = pictures_->uploads();
    s.cachedTexts = texts_->size();
    s.cachedShapes = shapes_->size();
    s.spriteLoads = textures_->loads();
    s.spriteBytes = textures_->heldBytes();
    return s;
}

// Only texts and baked shapes are dropped; sprites, fonts and the underlay texture stay.
void SceneRenderer::dropCaches() {
    texts_->clear();
    shapes_->clear();
}

Vec2 SceneRenderer::measure(const Text& text, float wrapWidth) const {
    const TextLayoutResult layout = layoutText(text, *fonts_, wrapWidth, {wrapWidth > 0 ? wrapWidth : 0, 0});
    return layout.blockSize;
}

void SceneRenderer::draw(const Scene& scene) {
    screenHeight_ = scene.screenSize().y;
    screenWidth_ = scene.screenSize().x;
    auto* field = dynamic_cast<const InputField*>(scene.focus());
    // Kept as an address: drawText draws the caret for the one Text that is this component, and
    // for none when the focus is something else.
    caretText_ = field && field->isFocused() ? field->textComponent : nullptr;
    // Text is rasterised for the pixels the window really has, so it stays sharp at any
    // window size; offscreen (and in tests) that is one pixel per unit.
    int outW = 0, outH = 0;
    textScale_ = 1.0f;
    if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) == 0 && outW > 0 && outH > 0) {
        // The smaller ratio is rounded to quarter steps, so small changes of the window keep the
        // same text scale: 1920 by 1080 pixels for a 1280 by 720 scene gives 1.5, and a ratio of
        // 1.3 gives 1.25.
        const float sx = float(outW) / scene.screenSize().x, sy = float(outH) / screenHeight_;
        textScale_ = std::clamp(std::round(std::min(sx, sy) * 4.0f) / 4.0f, 0.5f, 4.0f);
    }
    // These counters start again each frame. `frames` runs on, since the caret's blinking is timed
    // by it, and so do the underlay counts.
    stats_.nodesDrawn = 0;
    stats_.drawCalls = 0;
    stats_.culled = 0;
    ++stats_.frames;
    stats_.cachedPictures = 0;
    const Node* cover = findCover(scene);
    stats_.coveredSkipped = cover != nullptr;
    // The cached start is kept at the output's pixels and copied pixel for pixel: drawn
    // into it with the output's own logical size (so the same scale and viewport), or,
    // without one, only where the output has the scene's own size. A scaled output puts
    // edges on pixel centres, which OpenGL rasterises to the other side in a texture (it
    // draws one upside down), so there only the software renderer caches at a scale.
    int logicalW = 0, logicalH = 0;
    SDL_RenderGetLogicalSize(renderer_, &logicalW, &logicalH);
    float scaleX = 1.0f, scaleY = 1.0f;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    const bool sameSize = outW == int(scene.screenSize().x) && outH == int(screenHeight_);
    const bool unscaled = sameSize && scaleX == 1.0f && scaleY == 1.0f;
    const bool cacheable = shortcuts.cacheUnderlay && outW > 0 && outH > 0 &&
                           (unscaled || (logicalW > 0 && logicalH > 0 && software_)) &&
                           SDL_RenderTargetSupported(renderer_);
    if (cacheable) {
        // At one pixel a unit the target needs no scale of its own (as before any scaling).
        drawCached(scene, cover, {outW, outH, unscaled ? 0 : logicalW, unscaled ? 0 : logicalH});
    } else {
        // Without old hashes the next cached frame finds no steady start by comparison. It can
        // still reuse the underlay if the hash stored with that matches.
        lastPrefix_.clear();
        SDL_RenderSetClipRect(renderer_, nullptr);
        const SDL_Color cc = toSdl(clearColor);
        SDL_SetRenderDrawColor(renderer_, cc.r, cc.g, cc.b, cc.a);
        SDL_RenderClear(renderer_);
        traverse(scene, cover);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Called once a frame, after the last walk, because the Hash and Draw walks of one frame ask
    // the same caches.
    texts_->endFrame();
    pictures_->endFrame();
    textures_->endFrame();
    shapes_->endFrame();
}

// Sets up one walk. A null `from` starts at the first root; pictures numbered below skipPictures
// are passed over, and the walk ends at number stopPictures. The numbers are those the Hash pass
// gave, so the counter has to be set to match when starting in the middle.
void SceneRenderer::traverse(const Scene& scene, const Node* from, std::size_t skipPictures, std::size_t stopPictures) {
    skipTo_ = from;
    stopped_ = false;
    picture_ = 0;
    skipToPicture_ = 0;
    // The walk enters at a whole node, which may have some of its pictures in the cache already.
    // If pictures 5, 6 and 7 belong to one node and six are cached, counting resumes at 5: admit
    // turns 5 away and lets 6 and 7 through.
    if (from && skipPictures > 0 && skipPictures < pictureNodes_.size() && pictureNodes_[skipPictures].node == from)
        skipToPicture_ = pictureNodes_[skipPictures].first;
    skipPictures_ = skipPictures;
    stopPictures_ = stopPictures;
    clip_ = Clip{};
    for (Node* root : scene.roots()) {
        if (stopped_) break;
        if (root->activeSelf()) drawNode(*root, 1.0f, Clip{});
    }
    skipTo_ = nullptr;
}

void SceneRenderer::drawCached(const Scene& scene, const Node* cover, Output output) {
    // Every picture of the frame hashed, the hash after each kept: the start of the frame
    // that is the same as in the last one is what the cached texture may hold.
    pass_ = Pass::Hash;
    hash_ = 1469598103934665603ull;
    // Clear colour, screen size and output sizes go in ahead of the pictures, so a change in one
    // of them alters each hash that follows and leaves nothing stable.
    hashValue(ShapeCache::pack(clearColor));
    hashValue(scene.screenSize());
    hashValue(output);
    prefix_.clear();
    pictureNodes_.clear();
    traverse(scene, cover);
    pass_ = Pass::Draw;
    // Each hash takes in all pictures before it, so the first difference ends the stable start: if
    // picture 3, counted from 0, changed, `stable` is 3 whatever comes after.
    std::size_t stable = 0;
    while (stable < prefix_.size() && stable < lastPrefix_.size() && prefix_[stable] == lastPrefix_[stable]) ++stable;
    // lastPrefix_ now holds this frame's hashes, ready for the next comparison; the old ones in
    // prefix_ are cleared when the next Hash pass begins.
    std::swap(prefix_, lastPrefix_);
    const std::vector<std::uint64_t>& now = lastPrefix_;
    const int w = output.width, h = output.height;
    const SDL_Color cc = toSdl(clearColor);
    auto clear = [&] {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, cc.r, cc.g, cc.b, cc.a);
        SDL_RenderClear(renderer_);
    };
    // The texture still fits when this frame's hash at its last picture equals the one it was
    // drawn with. That can hold even if the previous frame looked different. The test for a count
    // above 0 protects the index.
    const bool valid = underlay_ && underlayW_ == w && underlayH_ == h && cachedPictures_ > 0 &&
                       cachedPictures_ <= now.size() && now[cachedPictures_ - 1] == underlayHash_;
    std::size_t from = 0;
    // A texture that fits is reused until the stable start is at least kGrowCached pictures longer
    // than it; then the next branch redraws it with the longer start.
    if (valid && stable < cachedPictures_ + kGrowCached) {
        from = cachedPictures_;
        ++stats_.underlayReuses;
    } else if (stable >= kMinCached) {
        // Pictures that held still since the last frame are drawn once into the texture.
        if (!underlay_ || underlayW_ != w || underlayH_ != h) {
            if (underlay_) SDL_DestroyTexture(underlay_);
            underlay_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
            underlayW_ = w;
            underlayH_ = h;
        }
        // If the texture cannot be made or drawn into, it is given up and the whole frame goes
        // straight to the output. With underlay_ null, a later frame tries again.
        if (!underlay_ || SDL_SetRenderTarget(renderer_, underlay_) != 0) {
            if (underlay_) SDL_DestroyTexture(underlay_);
            underlay_ = nullptr;
            cachedPictures_ = 0;
            clear();
            traverse(scene, cover);
            return;
        }
        // A target starts at one unit a pixel; the output's logical size gives it the
        // output's scale and viewport, computed from the same sizes.
        if (output.logicalW > 0) SDL_RenderSetLogicalSize(renderer_, output.logicalW, output.logicalH);
        clear();
        // Stops at number `stable`, so exactly pictures 0 to stable - 1 land in the texture.
        traverse(scene, cover, 0, stable);
        SDL_SetRenderTarget(renderer_, nullptr);
        cachedPictures_ = stable;
        // This one hash stands for the whole cached start, including the clear colour and the
        // sizes.
        underlayHash_ = now[stable - 1];
        from = stable;
        ++stats_.underlayRedraws;
    } else {
        // Changing from the start (a panel fading in): drawn directly.
        clear();
        traverse(scene, cover);
        return;
    }
    stats_.cachedPictures = int(from);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // With blending off the copy replaces what the output held, so this path does not clear it
    // first. The target's alpha does not matter either.
    SDL_SetTextureBlendMode(underlay_, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(underlay_, 255, 255, 255);
    SDL_SetTextureAlphaMod(underlay_, 255);
    // The underlay belongs to no single node, so the observer is given null for it.
    current_ = nullptr;
    observeBefore();
    // Copied over the whole output at one pixel a pixel, then the scale given back.
    if (output.logicalW > 0) SDL_RenderSetLogicalSize(renderer_, 0, 0);
    SDL_RenderCopy(renderer_, underlay_, nullptr, nullptr);
    if (output.logicalW > 0) SDL_RenderSetLogicalSize(renderer_, output.logicalW, output.logicalH);
    observeAfter();
    ++stats_.drawCalls;
    // The walk starts at the node of the first picture not in the cache, if any.
    if (from >= pictureNodes_.size()) return;
    // The first uncached picture may sit in the middle of a node, so its number is passed along
    // with the node.
    traverse(scene, pictureNodes_[from].node, from);
}

// Finds the last node in drawing order whose picture hides everything drawn before it, or null
// when there is none or the shortcut is off. A later find replaces an earlier one, since it lies
// on top.
const Node* SceneRenderer::findCover(const Scene& scene) {
    const Node* cover = nullptr;
    if (!shortcuts.skipCovered) return cover;
    for (Node* root : scene.roots()) {
        if (root->activeSelf()) findCoverIn(*root, 1.0f, false, 0, cover);
    }
    return cover;
}

// Mirrors drawNode's walk: the last full-screen picture drawn opaque is the cover.
// Panels' backgrounds sit near the root; the walk stops a few levels down so a screen
// of many small nodes (free mode's fifty modules) is not walked twice.
void SceneRenderer::findCoverIn(const Node& node, float groupAlpha, bool clipped, int depth, const Node*& cover) {
    if (auto* g = node.getComponent<CanvasGroup>()) {
        groupAlpha = g->ignoreParentGroups ? g->alpha : groupAlpha * g->alpha;
    }
    if (groupAlpha <= 0.001f) return;
    // A mask may cut a picture short of the screen's edges, so nothing inside one can be a cover.
    if (node.getComponent<RectMask>()) clipped = true;
    if (!clipped) {
        for (Component* c : node.components()) {
            if (!c->enabled()) continue;
            auto* img = dynamic_cast<Image*>(c);
            if (!img) continue;
            Color tint = Color::white();
            // The tint has to match drawNode's, because a disabled or pressed colour with some
            // transparency makes an otherwise opaque picture show what is beneath it.
            if (auto* sel = node.getComponent<Selectable>()) {
                if (!sel->isInteractable()) tint = sel->disabledColor;
                else if (sel->pressed()) tint = sel->pressedColor;
            }
            Color col = mul(img->color(), tint);
            col.a *= groupAlpha;
            if (col.a <= 0.001f) continue;
            if (img->type == ImageType::Filled && img->fillAmount() < 0.9999f) continue;
            const Rect r = node.localRect();
            if (r.width <= 0 || r.height <= 0) continue;
            const Matrix2D m = node.worldMatrix();
            if (!axisAligned(m)) continue;
            const Vec2 p0 = m.apply({r.x, r.y}), p1 = m.apply({r.x + r.width, r.y + r.height});
            const Vec2 screen = node.scene() ? node.scene()->screenSize() : Vec2{0, 0};
            // The picture must reach all four edges. On a 1280 by 720 screen one from (-5, 0) to
            // (1280, 720) covers it; one that ends at x = 1279 does not.
            if (p0.x > 0 || p0.y > 0 || p1.x < screen.x || p1.y < screen.y) continue;
            // Keeping the aspect can leave bare strips beside the picture, and a gradient can
            // bring its own alpha, so neither is taken as a cover.
            bool opaque = toSdl(col).a == 255 && !node.getComponent<Gradient>() && !img->preserveAspect;
            // The corner radius counts only for a plain colour, since drawImage draws a full
            // sprite as a quad and ignores it.
            if (opaque && !img->sprite.empty()) opaque = textures_->get(img->sprite).opaque;
            else if (opaque) opaque = img->cornerRadius <= 0.5f;
            if (opaque) cover = &node;
        }
    }
    // Roots are depth 0, so with kLayerDepth at 4 nodes of depth 4 are still tested but their
    // children are not.
    if (clipped || depth >= kLayerDepth) return;
    for (const auto& child : node.children()) {
        if (child->activeSelf() && !child->destroyed()) findCoverIn(*child, groupAlpha, clipped, depth + 1, cover);
    }
}

// Starts at the parent, so a node is not its own ancestor. drawNode tests for the node itself
// first.
bool SceneRenderer::ancestorOf(const Node& node, const Node* of) const {
    for (const Node* n = of ? of->parent() : nullptr; n; n = n->parent()) {
        if (n == &node) return true;
    }
    return false;
}

void SceneRenderer::applyClip(const Clip& clip) {
    clip_ = clip;
    // clip_ is needed in both passes, for culling and for the hash, but the Hash pass leaves the
    // renderer's state alone.
    if (pass_ == Pass::Hash) return;
    if (!clip.on) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r{clip.x, clip.y, std::max(0, clip.w), std::max(0, clip.h)};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SceneRenderer::drawNode(const Node& node, float groupAlpha, Clip clip) {
    if (stopped_) return;
    bool drawOwn = true;
    // While the starting node is still ahead, its ancestors are entered without drawing their own
    // components, only for the alpha and clip they hand down. From that node on, skipTo_ is null
    // and everything is drawn as usual.
    if (skipTo_) {
        if (&node == skipTo_) {
            skipTo_ = nullptr;
            picture_ = skipToPicture_;
        } else if (!ancestorOf(node, skipTo_)) {
            return;  // wholly beneath what the frame starts from
        } else {
            drawOwn = false;
        }
    }
    if (auto* g = node.getComponent<CanvasGroup>()) {
        groupAlpha = g->ignoreParentGroups ? g->alpha : groupAlpha * g->alpha;
    }
    if (groupAlpha <= 0.001f) return;

    if (node.getComponent<RectMask>()) {
        // The mask becomes the upright box round its four corners, flipped to y-down and rounded
        // outwards: 10.4 to 20.2 gives x = 10 and width 11. A rotated mask therefore clips to its
        // bounding box, not to its slanted edges.
        const auto corners = node.screenCorners();
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (Vec2 p : corners) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, screenHeight_ - p.y);
            maxY = std::max(maxY, screenHeight_ - p.y);
        }
        Clip mine{true, int(std::floor(minX)), int(std::floor(minY)), int(std::ceil(maxX) - std::floor(minX)),
                  int(std::ceil(maxY) - std::floor(minY))};
        if (clip.on) {
            // Nested masks leave only what they share: 0 to 100 with 60 to 140 gives x = 60 and
            // width 40. Boxes that do not meet give a width or height of 0 or less, and the node
            // is left out with its children.
            const int x0 = std::max(clip.x, mine.x), y0 = std::max(clip.y, mine.y);
            const int x1 = std::min(clip.x + clip.w, mine.x + mine.w), y1 = std::min(clip.y + clip.h, mine.y + mine.h);
            mine = {true, x0, y0, x1 - x0, y1 - y0};
        }
        if (mine.w <= 0 || mine.h <= 0) return;
        clip = mine;
    }
    // Set for unmasked nodes too, since the sibling drawn before may have left its own clip
    // behind.
    applyClip(clip);

    Color tint = Color::white();
    // The tint applies to this node's own components and is not handed to its children. Disabled
    // wins over pressed.
    if (auto* sel = node.getComponent<Selectable>()) {
        if (!sel->isInteractable()) tint = sel->disabledColor;
        else if (sel->pressed()) tint = sel->pressedColor;
    }
    bool drew = false;
    // notePicture and the observer take the node from here, so it has to be set before a component
    // emits a picture.
    current_ = &node;
    for (Component* c : node.components()) {
        if (!drawOwn) break;
        if (!c->enabled()) continue;
        if (auto* img = dynamic_cast<Image*>(c)) {
            Color col = mul(img->color(), tint);
            col.a *= groupAlpha;
            if (col.a > 0.001f) drawImage(node, *img, col);
            drew = true;
        } else if (auto* txt = dynamic_cast<Text*>(c)) {
            Color col = mul(txt->color(), tint);
            col.a *= groupAlpha;
            if (col.a > 0.001f) drawText(node, *txt, col);
            drew = true;
        } else if (auto* fx = dynamic_cast<ParticleEffect*>(c)) {
            if (!fx->particles().empty()) drawParticles(node, *fx, groupAlpha);
            drew = true;
        } else if (auto* raw = dynamic_cast<RawImage*>(c)) {
            // A run-time picture (a video frame) wins over the sprite key once it has pixels.
            Color col = mul(raw->color(), tint);
            col.a *= groupAlpha;
            SDL_Texture* tex = nullptr;
            bool opaque = false;
            if (col.a > 0.001f) {
                if (raw->runtimeTexture && !raw->runtimeTexture->empty()) {
                    tex = pictures_->get(raw->runtimeTexture);
                    opaque = raw->runtimeTexture->opaque();
                } else if (!raw->texture.empty()) {
                    const auto& e = textures_->get(raw->texture);
                    tex = e.texture;
                    opaque = e.opaque;
                }
            }
            if (tex) {
                // uvRect counts y upwards and the texture downwards, so the top edge is 1 - y -
                // height: y = 0 with height 0.25 starts at 0.75.
                drawTexturedQuad(
                    node, tex, node.localRect(),
                    {raw->uvRect.x, 1.0f - raw->uvRect.y - raw->uvRect.height, raw->uvRect.width, raw->uvRect.height},
                    col, opaque);
            }
            drew = true;
        } else if (auto* mesh = dynamic_cast<MeshGraphic*>(c)) {
            Color col = mul(mesh->color(), tint);
            col.a *= groupAlpha;
            if (col.a > 0.001f) drawMesh(node, *mesh, col);
            drew = true;
        }
    }
    // Counts nodes with an enabled graphic, even one that was too transparent or was culled. The
    // Hash pass is left out, or a cached frame would count them twice.
    if (drew && pass_ == Pass::Draw) ++stats_.nodesDrawn;

    for (const auto& child : node.children()) {
        if (stopped_) return;
        if (child->activeSelf() && !child->destroyed()) drawNode(*child, groupAlpha, clip);
    }
    applyClip(clip);
}

void SceneRenderer::drawImage(const Node& node, const Image& image, Color color) {
    Rect rect = node.localRect();
    if (rect.width <= 0 || rect.height <= 0) return;
    SDL_Texture* tex = nullptr;
    bool opaque = false;
    if (!image.sprite.empty()) {
        const auto& e = textures_->get(image.sprite);
        // A sprite without a texture draws nothing, rather than falling through to a plain
        // coloured rectangle.
        if (!e.texture) return;
        tex = e.texture;
        opaque = e.opaque;
        // A negative width marks a size not yet filled in. The component is const here, so the
        // cast is needed to store the sprite's size in it.
        if (image.nativeSize.x < 0) const_cast<Image&>(image).nativeSize = e.size;
        if (image.preserveAspect && e.size.x > 0 && e.size.y > 0) {
            // The smaller ratio makes the whole sprite fit: 200 by 100 in a 100 by 100 rectangle
            // gives s = 0.5, so 100 by 50, moved in by 25 to stay centred.
            const float s = std::min(rect.width / e.size.x, rect.height / e.size.y);
            const Vec2 sz{e.size.x * s, e.size.y * s};
            rect = {rect.x + (rect.width - sz.x) * 0.5f, rect.y + (rect.height - sz.y) * 0.5f, sz.x, sz.y};
        }
    }
    const Gradient* gradient = node.getComponent<Gradient>();
    // From 0.9999 up a fill counts as full and takes the cheaper paths for whole pictures, the
    // same limit findCoverIn uses.
    const bool filled = image.type == ImageType::Filled && image.fillAmount() < 0.9999f;
    if (image.type == ImageType::Filled && image.fillAmount() <= 0.0001f) return;

    if (!filled && tex) {
        // Sprites: one copy, or one quad when rotated or shaded.
        drawTexturedQuad(node, tex, rect, {0, 0, 1, 1}, color, opaque, gradient);
        return;
    }
    if (!filled) {
        const SDL_Color c = toSdl(color);
        // An opaque, sharp-cornered, upright rectangle is exactly what SDL's own fill draws, so it
        // needs neither a baked shape nor triangles.
        if (c.a == 255 && !gradient && image.cornerRadius <= 0.5f && axisAligned(node.worldMatrix())) {
            drawTexturedQuad(node, nullptr, rect, {0, 0, 1, 1}, color, true);
            return;
        }
        // Everything else solid (see-through, rounded, shaded) is a baked shape.
        ShapeCache::Key key{int(std::lround(rect.width)),
                            int(std::lround(rect.height)),
                            int(std::lround(image.cornerRadius)),
                            ShapeCache::pack(color),
                            gradient ? (gradient->direction == Gradient::Direction::Vertical ? 1 : 2) : 0,
                            gradient ? ShapeCache::pack(gradient->from) : 0u,
                            gradient ? ShapeCache::pack(gradient->to) : 0u};
        // Colour, gradient and corners are already in the baked shape, so it is drawn with white;
        // tinting again would apply the colour twice. If no shape comes back, the outline is drawn
        // as triangles below.
        if (SDL_Texture* shape = shapes_->get(key)) {
            drawTexturedQuad(node, shape, rect, {0, 0, 1, 1}, Color::white(), false);
            return;
        }
    }
    std::vector<Vec2> poly;
    Vec2 center = rect.center();
    if (filled && (image.fillMethod == FillMethod::Horizontal || image.fillMethod == FillMethod::Vertical)) {
        poly = roundedRect(rect, image.cornerRadius);
        const float f = image.fillAmount();
        // Origin 0 keeps the left or bottom part. The other end is kept by negating both normal
        // and limit: a 200 wide picture at x = 10, filled 0.25 from the right, keeps -x <= -160,
        // which is x >= 160.
        if (image.fillMethod == FillMethod::Horizontal) {
            if (image.fillOrigin == 0) poly = clipHalfPlane(poly, {1, 0}, rect.x + rect.width * f);
            else poly = clipHalfPlane(poly, {-1, 0}, -(rect.x + rect.width * (1 - f)));
        } else {
            if (image.fillOrigin == 0) poly = clipHalfPlane(poly, {0, 1}, rect.y + rect.height * f);
            else poly = clipHalfPlane(poly, {0, -1}, -(rect.y + rect.height * (1 - f)));
        }
        if (poly.size() < 3) return;
        // The average of the corners of a convex outline lies inside it, so the triangles fanned
        // out from there do not overlap.
        center = {0, 0};
        for (Vec2 p : poly) center += p;
        center = center / float(poly.size());
    } else if (filled) {
        auto fan = radialFill(rect, image.fillMethod, image.fillOrigin, image.fillClockwise, image.fillAmount());
        center = fan.front();
        // The first point is the fan's centre and the rest its outline. The outline is not closed
        // as the others are: joining its end to its start would draw over the part not yet filled.
        poly.assign(fan.begin() + 1, fan.end());
        drawPolygon(node, poly, rect, tex, color, center);
        return;
    } else {
        poly = roundedRect(rect, image.cornerRadius);
    }
    // Closed fan for convex outlines.
    poly.push_back(poly.front());
    drawPolygon(node, poly, rect, tex, color, center);
}

// Takes the cheapest of three ways: an upright fill or copy, a rotated copy, or two triangles for
// what is left, such as gradients, shear, mirroring and rotated plain colours. `uv` is in
// fractions of the texture, y-down.
void SceneRenderer::drawTexturedQuad(const Node& node, SDL_Texture* tex, Rect local, Rect uv, Color color, bool opaque,
                                     const Gradient* gradient) {
    const Matrix2D m = node.worldMatrix();
    const SDL_Color c = toSdl(color);
    if (axisAligned(m) && !gradient) {
        // p0 is the top-left corner and p1 the bottom-right, both still y-up. On a 720 high
        // screen, p0.y = 700 and p1.y = 600 give a top of 20 and a height of 100.
        const Vec2 p0 = m.apply({local.x, local.y + local.height});
        const Vec2 p1 = m.apply({local.x + local.width, local.y});
        SDL_FRect dst{p0.x, screenHeight_ - p0.y, p1.x - p0.x, p0.y - p1.y};
        if (!tex) {
            emitFill(dst, c);
            return;
        }
        // An opaque sprite drawn fully opaque needs no blending: much cheaper in software.
        const bool blend = !(opaque && c.a == 255);
        if (uv.x == 0 && uv.y == 0 && uv.width == 1 && uv.height == 1) {
            emitCopy(tex, nullptr, dst, c, blend);
        } else {
            int tw = 0, th = 0;
            SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
            SDL_Rect src{int(uv.x * tw), int(uv.y * th), int(uv.width * tw), int(uv.height * th)};
            emitCopy(tex, &src, dst, c, blend);
        }
        return;
    }
    // Rotated and scaled without shear: the renderer's rotated copy is several times
    // cheaper than triangles in software.
    const float sx = std::sqrt(m.a * m.a + m.b * m.b);
    // A positive determinant rules out mirroring, and a dot product of the two axes near zero,
    // measured against the scale, rules out shear. The axes are then perpendicular, so the second
    // one's length is det / sx: axes (0, 2) and (-3, 0) have determinant 6 and give sx = 2, sy =
    // 3.
    const float det = m.determinant();
    if (tex && !gradient && sx > 1e-6f && det > 1e-9f && std::fabs(m.a * m.c + m.b * m.d) < 1e-4f * sx * sx) {
        const float sy = det / sx;
        const Vec2 centre = m.apply(local.center());
        const float w = local.width * sx, h = local.height * sy;
        SDL_FRect dst{centre.x - w * 0.5f, screenHeight_ - centre.y - h * 0.5f, w, h};
        // SDL turns clockwise in degrees, and the scene's angles run counter-clockwise, hence the
        // minus: a quarter turn to the left gives -90. The rectangle is placed unrotated round the
        // same centre, because SDL turns it about its middle.
        const double angle = -std::atan2(m.b, m.a) * 180.0 / 3.14159265358979323846;
        int tw = 0, th = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        SDL_Rect src{int(uv.x * tw), int(uv.y * th), int(uv.width * tw), int(uv.height * th)};
        emitCopyEx(tex, src, dst, angle, c);
        (void)opaque;
        return;
    }
    if (tex) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        // SDL_RenderGeometry takes its colours from the vertices, but hashTexture also hashes the
        // texture's modulation. Resetting it keeps the colour of an earlier copy out of this
        // picture's hash.
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    // uv is in texture space (y-down); the local rectangle maps onto it.
    vertices_.clear();
    indices_ = {0, 1, 2, 0, 2, 3};
    const Vec2 corners[4] = {{local.x, local.y},
                             {local.x + local.width, local.y},
                             {local.x + local.width, local.y + local.height},
                             {local.x, local.y + local.height}};
    const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};  // fractions, y-up
    for (int i = 0; i < 4; ++i) {
        const Vec2 s = m.apply(corners[i]);
        Color col = color;
        // The gradient is sampled at the corners only, and SDL blends the colours between them
        // across the two triangles.
        if (gradient)
            col = mul(col, gradient->at(gradient->direction == Gradient::Direction::Vertical ? vs[i] : us[i]));
        SDL_Vertex v;
        v.position = {s.x, screenHeight_ - s.y};
        v.color = toSdl(col);
        v.tex_coord = {uv.x + us[i] * uv.width, uv.y + (1.0f - vs[i]) * uv.height};
        vertices_.push_back(v);
    }
    emitGeometry(tex, vertices_.data(), 4, indices_.data(), 6);
}

// Draws a fan of triangles from `center` to each pair of neighbouring outline points. A closed
// outline must repeat its first point at the end: four corners then make 5 points, 6 vertices with
// the centre, and 4 triangles.
void SceneRenderer::drawPolygon(const Node& node, const std::vector<Vec2>& local, Rect uvSpace, SDL_Texture* tex,
                                Color color, Vec2 center) {
    if (local.size() < 2) return;
    const Matrix2D m = node.worldMatrix();
    const Gradient* gradient = node.getComponent<Gradient>();
    vertices_.clear();
    indices_.clear();
    auto vert = [&](Vec2 p) {
        const Vec2 s = m.apply(p);
        // Texture position comes from the place in the whole rectangle, not in the polygon, so a
        // half-filled sprite shows half of itself instead of being squeezed. uvSpace must have a
        // size above zero; drawImage has already turned away empty rectangles.
        const float u = (p.x - uvSpace.x) / uvSpace.width;
        const float v = (p.y - uvSpace.y) / uvSpace.height;
        Color col = color;
        if (gradient) {
            col = mul(col, gradient->at(gradient->direction == Gradient::Direction::Vertical ? v : u));
        }
        SDL_Vertex out;
        out.position = {s.x, screenHeight_ - s.y};
        out.color = toSdl(col);
        out.tex_coord = {u, 1.0f - v};
        return out;
    };
    vertices_.push_back(vert(center));
    for (Vec2 p : local) vertices_.push_back(vert(p));
    for (int i = 1; i + 1 < int(vertices_.size()); ++i) {
        indices_.push_back(0);
        indices_.push_back(i);
        indices_.push_back(i + 1);
    }
    if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    emitGeometry(tex, vertices_.data(), int(vertices_.size()), indices_.data(), int(indices_.size()));
}

void SceneRenderer::drawMesh(const Node& node, const MeshGraphic& mesh, Color color) {
    const auto& tris = mesh.triangles();
    if (tris.size() < 3) return;
    const Matrix2D m = node.worldMatrix();
    const SDL_Color c = toSdl(color);
    vertices_.clear();
    vertices_.reserve(tris.size());
    for (Vec2 p : tris) {
        const Vec2 s = m.apply(p);
        SDL_Vertex v;
        v.position = {s.x, screenHeight_ - s.y};
        v.color = c;
        v.tex_coord = {0, 0};
        vertices_.push_back(v);
    }
    // Each three points in a row are one triangle, with no indices. Dividing and multiplying by 3
    // drops an unfinished one at the end: 7 points draw as 6.
    emitGeometry(nullptr, vertices_.data(), int(vertices_.size() / 3 * 3), nullptr, 0);
}

void SceneRenderer::drawParticles(const Node& node, const ParticleEffect& fx, float groupAlpha) {
    SDL_Texture* sprite = fx.sprite.empty() ? nullptr : textures_->get(fx.sprite).texture;
    for (const Particle& p : fx.particles()) {
        Color col = p.color;
        col.a *= groupAlpha;
        // Skips particles that would barely show, before a texture is looked up for them.
        if (col.a <= 0.004f || p.size <= 0.5f) continue;
        // Without a sprite a particle is a soft dot; sizes snap to 2 units so the masks are shared.
        SDL_Texture* tex = sprite;
        if (!tex) {
            // A size of 7 gives a mask 8 units wide and a size of 0.6 the smallest, 2. The quad
            // below still has the particle's exact size, so the mask is stretched to it.
            const int d = std::max(2, int(std::lround(p.size / 2.0f)) * 2);
            // The mask is white with a radius of half its side, which makes it round; the
            // particle's colour comes in when it is copied.
            tex = shapes_->get({d, d, d / 2, 0xffffffffu, 0, 0u, 0u});
        }
        if (!tex) continue;
        const Rect local{p.position.x - p.size * 0.5f, p.position.y - p.size * 0.5f, p.size, p.size};
        drawTexturedQuad(node, tex, local, {0, 0, 1, 1}, col, false);
    }
}

void SceneRenderer::drawText(const Node& node, const Text& text, Color color) {
    const Rect rect = node.localRect();
    TextCache::Entry& e = texts_->get(text, rect.size(), textScale_);
    auto place = [&](TextCache::Layer& layer, Color c) {
        SDL_Texture* tex = texts_->texture(layer, ShapeCache::pack(c));
        if (!tex) return;
        // Layer offsets are y-down from the rectangle's top-left, in output pixels.
        const float k = 1.0f / e.scale;
        const Rect local{rect.x + layer.offset.x * k, rect.y + rect.height - (layer.offset.y + layer.size.y) * k,
                         layer.size.x * k, layer.size.y * k};
        drawTexturedQuad(node, tex, local, {0, 0, 1, 1}, Color::white(), false);
    };
    // The fixed layer takes only the alpha of `color`, the tinted one all of it. The order
    // matters: the tinted layer lies on top. Both quads are drawn with white because the colour
    // was already passed to texts_->texture.
    place(e.fixed, Color(1, 1, 1, color.a));
    place(e.tinted, color);
    // The focused field's caret after its text, blinking about twice a second.
    if (&text == caretText_ && (stats_.frames / 30) % 2 == 0) {
        // Laid out again in scene units, without the text scale, to find where the last segment
        // ends. With no segment, as in an empty field, the caret stands where the alignment would
        // put the text.
        const TextLayoutResult layout = layoutText(text, *fonts_, rect.width, rect.size());
        float x = rect.width * textAnchorFraction(text.alignment(), 0), top = layout.blockOrigin.y;
        float height = float(text.fontSize()) * 1.2f;
        if (!layout.segments.empty()) {
            const TextSegment& last = layout.segments.back();
            x = last.x + last.width;
            top = last.y;
            height = last.height;
        }
        // At least 2 units wide and thicker for large text: a font size of 48 gives 4.
        const Rect caret{rect.x + x + 1.0f, rect.y + rect.height - top - height,
                         std::max(2.0f, text.fontSize() / 12.0f), height};
        drawTexturedQuad(node, nullptr, caret, {0, 0, 1, 1}, color, true);
    }
}

// Takes y-down coordinates and tests them against the current clip, or the whole screen without
// one. The answer must be the same in both passes, since a culled picture gets no number.
bool SceneRenderer::outsideClip(float minX, float minY, float maxX, float maxY) {
    if (!shortcuts.cull) return false;
    float x0 = 0, y0 = 0, x1 = screenWidth_, y1 = screenHeight_;
    if (clip_.on) {
        x0 = float(clip_.x);
        y0 = float(clip_.y);
        x1 = float(clip_.x + clip_.w);
        y1 = float(clip_.y + clip_.h);
    }
    // A pixel's margin: a picture touching the edge still draws there.
    if (maxX < x0 - 1 || minX > x1 + 1 || maxY < y0 - 1 || minY > y1 + 1) {
        if (pass_ == Pass::Draw) ++stats_.culled;
        return true;
    }
    return false;
}

// Records the hash after this picture, its node and the number of that node's first picture. For a
// node with pictures 5 to 7 all three entries hold 5, which is where traverse resumes counting.
// Both lists get one entry here, so they stay the same length.
void SceneRenderer::notePicture() {
    prefix_.push_back(hash_);
    const bool sameNode = !pictureNodes_.empty() && pictureNodes_.back().node == current_;
    pictureNodes_.push_back({current_, sameNode ? pictureNodes_.back().first : pictureNodes_.size()});
}

// Gives the next number to a picture and says whether it is to be emitted. The emit methods ask
// only after outsideClip has said no, so culled pictures use up no number. Reaching stopPictures_
// also sets stopped_, which ends the walk in drawNode and traverse.
bool SceneRenderer::admit() {
    const std::size_t index = picture_++;
    if (index >= stopPictures_) {
        stopped_ = true;
        return false;
    }
    return index >= skipPictures_;
}

void SceneRenderer::observeBefore() {
    if (!observer) return;
    // SDL may hold draw commands back in a batch. Flushing here and again in observeAfter keeps
    // the work of one picture between the observer's two calls.
    SDL_RenderFlush(renderer_);
    observer->beforePicture(current_);
}

void SceneRenderer::observeAfter() {
    if (!observer) return;
    SDL_RenderFlush(renderer_);
    observer->afterPicture(current_);
}

void SceneRenderer::hashClip() {
    // The clip is part of the picture's identity: the same rectangle under another mask leaves
    // other pixels.
    const int c[5] = {clip_.on ? 1 : 0, clip_.x, clip_.y, clip_.w, clip_.h};
    hashValue(c);
}

void SceneRenderer::hashBytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        // The multiplication after each byte makes the order count, so the same pictures drawn in
        // another order give another hash.
        hash_ ^= p[i];
        hash_ *= 1099511628211ull;
    }
}

// Textures are told apart by a serial kept in the texture itself, not by address: a
// freed texture's address comes back for the next one made.
void SceneRenderer::hashTexture(SDL_Texture* tex) {
    std::uintptr_t serial = 0;
    if (tex) {
        serial = reinterpret_cast<std::uintptr_t>(SDL_GetTextureUserData(tex));
        // 0 is what SDL returns for a texture without user data, so it means not yet numbered. The
        // serial stays on the texture and is the same in later frames; other code must not use
        // that user data for its own ends.
        if (serial == 0) {
            serial = ++textureSerials_;
            SDL_SetTextureUserData(tex, reinterpret_cast<void*>(serial));
        }
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_BlendMode mode = SDL_BLENDMODE_NONE;
        SDL_GetTextureColorMod(tex, &r, &g, &b);
        SDL_GetTextureAlphaMod(tex, &a);
        SDL_GetTextureBlendMode(tex, &mode);
        const Uint8 mods[4] = {r, g, b, a};
        hashValue(mods);
        hashValue(int(mode));
    }
    hashValue(serial);
}

void SceneRenderer::emitFill(const SDL_FRect& dst, SDL_Color c) {
    if (outsideClip(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h) || !admit()) return;
    if (pass_ == Pass::Hash) {
        // The letter keeps the kinds of picture apart, so a fill and a copy with the same numbers
        // do not hash alike.
        hashValue('F');
        hashClip();
        hashValue(dst);
        hashValue(c);
        notePicture();
        return;
    }
    ++stats_.drawCalls;
    observeBefore();
    // An opaque fill can skip blending, since nothing beneath it shows through.
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &dst);
    observeAfter();
}

void SceneRenderer::emitCopy(SDL_Texture* tex, const SDL_Rect* src, const SDL_FRect& dst, SDL_Color c, bool blend) {
    if (outsideClip(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h) || !admit()) return;
    // Set ahead of the pass test because hashTexture reads the modulation and blend mode back from
    // the texture. The Draw pass has to set them again, as another picture may have used the same
    // texture since.
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_SetTextureBlendMode(tex, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    if (pass_ == Pass::Hash) {
        hashValue('C');
        hashClip();
        hashTexture(tex);
        if (src) hashValue(*src);
        hashValue(dst);
        notePicture();
        return;
    }
    ++stats_.drawCalls;
    observeBefore();
    SDL_RenderCopyF(renderer_, tex, src, &dst);
    observeAfter();
}

void SceneRenderer::emitCopyEx(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, double angle, SDL_Color c) {
    // The rotated picture stays within the circle round its rectangle.
    const float cx = dst.x + dst.w * 0.5f, cy = dst.y + dst.h * 0.5f;
    // Half the diagonal: a 30 by 40 rectangle stays within 25 of its centre at any angle, so the
    // cull test needs no rotated corners.
    const float r = 0.5f * std::sqrt(dst.w * dst.w + dst.h * dst.h);
    if (outsideClip(cx - r, cy - r, cx + r, cy + r) || !admit()) return;
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    if (pass_ == Pass::Hash) {
        hashValue('X');
        hashClip();
        hashTexture(tex);
        hashValue(src);
        hashValue(dst);
        hashValue(angle);
        notePicture();
        return;
    }
    ++stats_.drawCalls;
    observeBefore();
    SDL_RenderCopyExF(renderer_, tex, &src, &dst, angle, nullptr, SDL_FLIP_NONE);
    observeAfter();
}

void SceneRenderer::emitGeometry(SDL_Texture* tex, const SDL_Vertex* v, int count, const int* indices, int indexCount) {
    // Has to come first, as the bounding box starts from v[0].
    if (count <= 0) return;
    float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
    for (int i = 1; i < count; ++i) {
        minX = std::min(minX, v[i].position.x);
        maxX = std::max(maxX, v[i].position.x);
        minY = std::min(minY, v[i].position.y);
        maxY = std::max(maxY, v[i].position.y);
    }
    if (outsideClip(minX, minY, maxX, maxY) || !admit()) return;
    if (pass_ == Pass::Hash) {
        hashValue('G');
        hashClip();
        hashTexture(tex);
        // Hashed field by field from the final screen positions, so a moved, recoloured or
        // reshaped polygon changes the hash.
        for (int i = 0; i < count; ++i) {
            hashValue(v[i].position);
            hashValue(v[i].color);
            hashValue(v[i].tex_coord);
        }
        if (indices) hashBytes(indices, sizeof(int) * std::size_t(indexCount));
        hashValue(indexCount);
        notePicture();
        return;
    }
    ++stats_.drawCalls;
    observeBefore();
    // This mode counts for triangles without a texture; with one, SDL uses the texture's own blend
    // mode, which the callers set.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, tex, v, count, indices, indexCount);
    observeAfter();
}

}  // namespace lollan
