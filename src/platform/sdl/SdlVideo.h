#pragma once
// The SDL video side of the game: a portrait screen of the window's shape (ScreenShape:
// 720 x 1280 on a 9:16 window), either in a resizable, HiDPI-aware window, or (headless)
// on an offscreen software surface of one pixel a unit. Both draw through one
// SceneRenderer, so screenshots work everywhere.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/scene/ScreenShape.h"
#include "platform/core/scene/Vec2.h"
#include "platform/core/storage/AssetSource.h"
#include "platform/sdl/SceneRenderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace lollan {

class Scene;

struct VideoOptions {
    bool headless = false;
    bool fullscreen = false;
    // Window size as a factor of 720 x 1280; 0 fits the window to the display.
    float scale = 0.0f;
    // The window's size in pixels, which wins over `scale`; headless, the shape of the
    // offscreen screen.
    std::optional<Vec2> window;
    SafeInsets insets;
    std::string title = "Lollan Words";
    Vec2 logicalSize{720, 1280};
    AssetSource assets;
    bool vsync = true;
};

class SdlVideo {
public:
    // Null, with `error` set, when SDL cannot give a window (no display) or a renderer.
    static std::unique_ptr<SdlVideo> open(const VideoOptions& options, std::string& error);
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    bool headless() const { return window_ == nullptr; }
    SDL_Window* window() const { return window_; }
    SceneRenderer& renderer() { return *renderer_; }

    // The screen the scene lays out on and its safe area.
    const ScreenShape& shape() const { return shape_; }
    // Follows the window to a new size (the player resized it, or turned the phone);
    // true when the shape changed, which the scene then takes.
    bool reshape();
    // Draws the scene and shows it (headless: keeps it on the surface).
    void drawAndPresent(const Scene& scene);
    // A PNG of the scene as it is now, one pixel a unit. Creates the folder of `file`.
    // False (logged) on failure.
    bool saveScreenshot(const Scene& scene, const std::filesystem::path& file);
    // What the window's own renderer draws (GL, GLES2 or software), read back before it
    // is shown; headless, the same as saveScreenshot.
    bool saveWindowPicture(const Scene& scene, const std::filesystem::path& file);

    // Low memory: both renderers drop what they can remake.
    void dropCaches();

    // Lets the display sleep or not.
    static void keepScreenAwake(bool on);
    // The system clipboard; false when it could not be written (or there is no video).
    static bool copyToClipboard(const std::string& text);

private:
    SdlVideo() = default;
    bool saveSurface(SDL_Surface* surface, const std::filesystem::path& file);

    VideoOptions options_;
    ScreenShape shape_;
    Vec2 fittedPixels_{};
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless target
    std::unique_ptr<SceneRenderer> renderer_;
    // Windowed screenshots draw again offscreen at exactly the screen's size.
    SDL_Surface* shotSurface_ = nullptr;
    SDL_Renderer* shotSdlRenderer_ = nullptr;
    std::unique_ptr<SceneRenderer> shotRenderer_;
};

}  // namespace lollan
