#pragma once
// Turns SDL's events into the game's: mouse and touch become pointer events in the
// scene's screen space (720 x 1280, y-up), typed text and editing keys go to the
// text sink, key releases are reported by SDL key name in lower case ("q"), and
// minimise / focus changes become one background notice per change.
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

    // Drains SDL's queue into the listener.
    void pump(SdlEventListener& listener);
    void handle(const SDL_Event& e, SdlEventListener& listener);

    // Text input on while an input field has focus (shows the IME where there is one).
    void setTextInput(bool on);

private:
    Vec2 toScreen(float logicalX, float logicalYDown) const { return {logicalX, logical_.y - logicalYDown}; }
    Vec2 logical_;
    bool textInput_ = false;
    bool minimised_ = false;
    bool focusLost_ = false;
};

}  // namespace lollan
