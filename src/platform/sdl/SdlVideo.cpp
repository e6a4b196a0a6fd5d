/*
 * Opens the drawing target, either a window or an offscreen software surface, and puts a scene on
 * the display or into a PNG. open() builds the target, the SDL renderer on it and then the
 * SceneRenderer that the drawing calls go through. A window's shape follows its output pixels
 * through reshape(), while a headless shape is fixed at opening. Windowed screenshots use a
 * second, software renderer at the logical screen's size, made when first needed and kept for
 * later ones.
 */
#include "platform/sdl/SdlVideo.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <SDL.h>

#include "platform/core/Gradient.h"
#include "platform/core/Log.h"
#include "platform/core/scene/Scene.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/Text.h"
#include "platform/sdl/ImageLibrary.h"

namespace lollan {
namespace {

// The fraction of a size is dropped, so 720.9 gives 720 pixels. The caller owns the surface and
// must expect null.
SDL_Surface* makeSurface(Vec2 size) {
    return SDL_CreateRGBSurfaceWithFormat(0, int(size.x), int(size.y), 32, SDL_PIXELFORMAT_ARGB8888);
}

// The window icon, drawn by the game's own renderer: a letter tile like the ones on the board.
void setWindowIcon(SDL_Window* window, const AssetSource& assets) {
    SDL_Surface* icon = makeSurface({128, 128});
    if (!icon) return;
    if (SDL_Renderer* r = SDL_CreateSoftwareRenderer(icon)) {
        {
            // This scope ends the Scene and its SceneRenderer before the SDL renderer they draw
            // with is destroyed below.
            Scene scene({128, 128});
            Node* tile = scene.createRoot("Icon");
            tile->setAnchors({0, 0}, {1, 1});
            tile->setSizeDelta({-8, -8});
            tile->addComponent<Image>()->cornerRadius = 28;
            auto* g = tile->addComponent<Gradient>();
            g->from = Color(0.95f, 0.72f, 0.25f);
            g->to = Color(1.0f, 0.93f, 0.62f);
            Node* letter = tile->createChild("Letter");
            letter->setAnchors({0, 0}, {1, 1});
            letter->setSizeDelta({0, 0});
            auto* t = letter->addComponent<Text>();
            t->setText("L");
            t->setFontSize(88);
            t->setBold(true);
            t->setAlignment(TextAnchor::MiddleCenter);
            t->setWrap(HorizontalWrap::Overflow);
            t->setColor(Color(0.54f, 0.18f, 0.49f));
            SceneRenderer renderer(r, assets);
            renderer.clearColor = Color::clear();
            renderer.draw(scene);
            // SDL may batch drawing, so without the flush the icon's pixels might not be written
            // yet.
            SDL_RenderFlush(r);
        }
        SDL_DestroyRenderer(r);
        SDL_SetWindowIcon(window, icon);
    }
    // SDL_SetWindowIcon keeps a copy of its own, so the surface can go now.
    SDL_FreeSurface(icon);
}

}  // namespace

// An early return hands the half-built object to the destructor, which checks each raw SDL pointer
// before releasing it. The options are copied because reshape() and saveScreenshot() still need
// the insets and assets later.
std::unique_ptr<SdlVideo> SdlVideo::open(const VideoOptions& options, std::string& error) {
    std::unique_ptr<SdlVideo> v(new SdlVideo());
    v->options_ = options;
    if (options.headless) {
        // Headless, a given window size sets only the proportions: 360 x 640 is 9:16, so the
        // surface still measures 720 x 1280.
        v->fittedPixels_ = options.window ? *options.window : options.logicalSize;
        v->shape_ = ScreenShape::fit(v->fittedPixels_, options.insets);
        // The offscreen surface needs no video driver at all.
        v->surface_ = makeSurface(v->shape_.screen);
        if (!v->surface_) {
            error = std::string("cannot make the offscreen surface: ") + SDL_GetError();
            return nullptr;
        }
        v->sdlRenderer_ = SDL_CreateSoftwareRenderer(v->surface_);
    } else {
        // Video that is already running is used as it is.
        if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("no display: ") + SDL_GetError();
            return nullptr;
        }
        // SDL reads the scale quality when a texture is created, so it is set before any renderer
        // makes one. Touches must not also arrive as mouse events, since SdlEvents handles the
        // fingers itself.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        float scale = options.scale;
        // Fits 92% of the usable display on its tighter side. For 1920 x 1040 the height gives
        // 0.7475 and the width about 2.45, so the window becomes 538 x 957. A scale given by the
        // caller skips the clamp.
        if (scale <= 0.0f) {
            SDL_Rect usable{0, 0, 1280, 800};
            // If SDL cannot tell the bounds, 1280 x 800 is assumed, which gives a scale of 0.575
            // and a window of 414 x 736.
            if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 1280, 800};
            scale = std::min(0.92f * float(usable.h) / options.logicalSize.y,
                             0.92f * float(usable.w) / options.logicalSize.x);
            scale = std::clamp(scale, 0.25f, 1.0f);
        }
        int w = std::max(1, int(std::lround(options.logicalSize.x * scale)));
        int h = std::max(1, int(std::lround(options.logicalSize.y * scale)));
        if (options.window) {
            w = int(options.window->x);
            h = int(options.window->y);
        }
        // With high DPI allowed, the renderer's output can have more pixels than w x h, which is
        // why reshape() asks the renderer for its size and not the window.
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        v->window_ =
            SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
        if (!v->window_) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return nullptr;
        }
        setWindowIcon(v->window_, options.assets);
        // Typing is on only while an input field has focus.
        SDL_StopTextInput();
        Uint32 rflags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        v->sdlRenderer_ = SDL_CreateRenderer(v->window_, -1, rflags);
        // Without an accelerated renderer the window still opens, drawn in software and without
        // the vsync flag.
        if (!v->sdlRenderer_) v->sdlRenderer_ = SDL_CreateRenderer(v->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!v->sdlRenderer_) {
        error = std::string("cannot make a renderer: ") + SDL_GetError();
        return nullptr;
    }
    // The first reshape() gets past its equal-size check because fittedPixels_ is still zero, so
    // it sets both the shape and SDL's logical size.
    if (v->headless()) SDL_RenderSetLogicalSize(v->sdlRenderer_, int(v->shape_.screen.x), int(v->shape_.screen.y));
    else v->reshape();
    // This mode covers fills and lines; textures carry their own.
    SDL_SetRenderDrawBlendMode(v->sdlRenderer_, SDL_BLENDMODE_BLEND);
    v->renderer_ = std::make_unique<SceneRenderer>(v->sdlRenderer_, options.assets);
    // For comparing screenshots: LOLLAN_DRAW_SHORTCUTS=off draws every frame the long way.
    if (const char* s = SDL_getenv("LOLLAN_DRAW_SHORTCUTS"); s && std::string(s) == "off") {
        v->renderer_->shortcuts = {false, false, false};
        sharedLog().info("video: drawing shortcuts off");
    }
    // Zeroed first, so a failed query leaves the name null and the log shows "?".
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(v->sdlRenderer_, &info);
    sharedLog().info(std::string("video: ") + (v->headless() ? "headless offscreen" : "window") + ", renderer " +
                     (info.name ? info.name : "?"));
    return v;
}

// The order matters: each SceneRenderer goes before the SDL renderer it uses, and that goes before
// the surface or window it draws on.
SdlVideo::~SdlVideo() {
    shotRenderer_.reset();
    if (shotSdlRenderer_) SDL_DestroyRenderer(shotSdlRenderer_);
    if (shotSurface_) SDL_FreeSurface(shotSurface_);
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
}

bool SdlVideo::reshape() {
    if (headless()) return false;
    int w = 0, h = 0;
    // An empty or unknown output size keeps the last good shape.
    if (SDL_GetRendererOutputSize(sdlRenderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    const Vec2 pixels{float(w), float(h)};
    if (pixels == fittedPixels_) return false;
    fittedPixels_ = pixels;
    const ScreenShape shape = ScreenShape::fit(pixels, options_.insets);
    // The logical screen has the window's shape, so SDL leaves no bars beside it.
    SDL_RenderSetLogicalSize(sdlRenderer_, int(shape.screen.x), int(shape.screen.y));
    // New pixels need not mean a new shape: growing from 540 x 960 to 720 x 1280 keeps the same
    // screen, and with an unchanged safe area the result is false, so the scene need not lay out
    // again.
    const bool changed =
        shape.screen != shape_.screen || shape.safeTop != shape_.safeTop || shape.safeBottom != shape_.safeBottom;
    shape_ = shape;
    if (changed) {
        sharedLog().info("video: " + std::to_string(w) + " x " + std::to_string(h) + " pixels show a screen of " +
                         std::to_string(int(shape.screen.x)) + " x " + std::to_string(int(shape.screen.y)));
    }
    return changed;
}

void SdlVideo::drawAndPresent(const Scene& scene) {
    renderer_->draw(scene);
    SDL_RenderPresent(sdlRenderer_);
}

// A folder that cannot be made is not reported here, because writing the PNG then fails and logs.
// savePng is called only if the image library loaded, and returns 0 on success.
bool SdlVideo::saveSurface(SDL_Surface* surface, const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const ImageLibrary& images = imageLibrary();
    if (!images.ok || images.savePng(surface, file.string().c_str()) != 0) {
        sharedLog().error("screenshot: cannot write " + file.string() + ": " +
                          (images.ok ? SDL_GetError() : images.error));
        return false;
    }
    sharedLog().info("screenshot: " + file.string());
    return true;
}

bool SdlVideo::saveScreenshot(const Scene& scene, const std::filesystem::path& file) {
    if (headless()) {
        // Headless, the scene is drawn straight onto the surface that is saved, replacing the
        // frame it held.
        renderer_->draw(scene);
        SDL_RenderFlush(sdlRenderer_);
        return saveSurface(surface_, file);
    }
    // The offscreen target is reused until the screen's size changes, then taken down in the same
    // order as in the destructor.
    if (shotSurface_ && (shotSurface_->w != int(shape_.screen.x) || shotSurface_->h != int(shape_.screen.y))) {
        shotRenderer_.reset();
        SDL_DestroyRenderer(shotSdlRenderer_);
        shotSdlRenderer_ = nullptr;
        SDL_FreeSurface(shotSurface_);
        shotSurface_ = nullptr;
    }
    if (!shotSurface_) {
        shotSurface_ = makeSurface(shape_.screen);
        if (shotSurface_) shotSdlRenderer_ = SDL_CreateSoftwareRenderer(shotSurface_);
        if (!shotSdlRenderer_) {
            sharedLog().error(std::string("screenshot: no offscreen renderer: ") + SDL_GetError());
            return false;
        }
        SDL_SetRenderDrawBlendMode(shotSdlRenderer_, SDL_BLENDMODE_BLEND);
        shotRenderer_ = std::make_unique<SceneRenderer>(shotSdlRenderer_, options_.assets);
        // Background and shortcut settings come from the main renderer, so the picture is drawn
        // the way the window is.
        shotRenderer_->clearColor = renderer_->clearColor;
        shotRenderer_->shortcuts = renderer_->shortcuts;
    }
    shotRenderer_->draw(scene);
    SDL_RenderFlush(shotSdlRenderer_);
    return saveSurface(shotSurface_, file);
}

bool SdlVideo::copyToClipboard(const std::string& text) {
    // Without a video subsystem (headless runs) there is no clipboard to write.
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(text.c_str()) == 0;
}

// The picture has the renderer's output size in real pixels, not the logical screen's, so it can
// differ in size from what saveScreenshot() writes.
bool SdlVideo::saveWindowPicture(const Scene& scene, const std::filesystem::path& file) {
    if (headless()) return saveScreenshot(scene, file);
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdlRenderer_, &w, &h) != 0) return false;
    SDL_Surface* shot = makeSurface({float(w), float(h)});
    if (!shot) return false;
    renderer_->draw(scene);
    // The pixels must be read before presenting, because the back buffer's contents are undefined
    // afterwards.
    const bool read =
        SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    // Shown even if the read failed, so the window still gets this frame; the file is then not
    // written.
    SDL_RenderPresent(sdlRenderer_);
    if (!read) sharedLog().error(std::string("screenshot: cannot read the window back: ") + SDL_GetError());
    const bool saved = read && saveSurface(shot, file);
    SDL_FreeSurface(shot);
    return saved;
}

void SdlVideo::dropCaches() {
    if (renderer_) renderer_->dropCaches();
    // Null until a windowed screenshot has been taken.
    if (shotRenderer_) shotRenderer_->dropCaches();
}

void SdlVideo::keepScreenAwake(bool on) {
    if (on) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

}  // namespace lollan
