#pragma once
// Turns SDL's events into the game's: mouse and touch become pointer events in the
// scene's screen space (720 x 1280, y-up); of the fingers only the first one down
// plays, until it lifts or leaves the window (which ends its swipe as a release).
// Typed text and editing keys go to the text sink, key releases are reported by SDL
// key name in lower case ("f12", "escape", "ac back"), and minimising or hiding the
// window becomes one background notice per change (focus alone is not the background).
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/scene/Vec2.h"

union SDL_Event;

namespace lollan {

class SdlEventListener {
public:
    virtual ~SdlEventListener() = default;
    virtual void onQuit() = 0;
    virtual void onPointerDown(Vec2 screen, int pointerId) = 0;
    virtual void onPointerMove(Vec2 screen, int pointerId) = 0;
    virtual void onPointerUp(Vec2 screen, int pointerId) = 0;
    virtual void onTextInput(const std::string& utf8) = 0;
    virtual void onBackspace() = 0;
    virtual void onSubmit() = 0;
    virtual void onKeyUp(const std::string& keyName) = 0;
    virtual void onBackground(bool background) = 0;
    // A phone's lifecycle: the OS may end an app in the background without another word,
    // so going there (and being ended) must store everything at once; low memory asks
    // for caches that can be rebuilt.
    virtual void onWillEnterBackground() {}
    virtual void onTerminating() {}
    virtual void onLowMemory() {}
};

class SdlEvents {
public:
    explicit SdlEvents(Vec2 logicalSize) : logical_(logicalSize) {}
    // The scene's screen took the window's new shape.
    void setLogicalSize(Vec2 logicalSize) { logical_ = logicalSize; }

    // Drains SDL's queue into the listener.
    void pump(SdlEventListener& listener);
    void handle(const SDL_Event& e, SdlEventListener& listener);

    // Text input on while an input field has focus (shows the IME where there is one).
    void setTextInput(bool on);

    // The one finger that plays is the game's pointer 0, as the mouse is, so what
    // cancels a press (the background, a level's end) cancels a touch too.
    static constexpr int kFingerPointer = 0;

private:
    void finger(const SDL_Event& e, SdlEventListener& listener);
    Vec2 toScreen(float logicalX, float logicalYDown) const { return {logicalX, logical_.y - logicalYDown}; }
    Vec2 logical_;
    bool textInput_ = false;
    bool minimised_ = false;
    std::optional<std::int64_t> finger_;  // the finger down, if one is
};

}  // namespace lollan
