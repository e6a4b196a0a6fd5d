#include "platform/sdl/SdlEvents.h"

#include <algorithm>
#include <cctype>

#include <SDL.h>

namespace lollan {
namespace {

bool inWindow(float x, float y) { return x >= 0.0f && x <= 1.0f && y >= 0.0f && y <= 1.0f; }

}  // namespace

void SdlEvents::finger(const SDL_Event& e, SdlEventListener& listener) {
    const SDL_TouchFingerEvent& f = e.tfinger;
    const auto at = [&] {
        return toScreen(std::clamp(f.x, 0.0f, 1.0f) * logical_.x, std::clamp(f.y, 0.0f, 1.0f) * logical_.y);
    };
    if (e.type == SDL_FINGERDOWN) {
        // A second finger while one plays is a palm or a slip, not a new swipe.
        if (finger_) return;
        finger_ = f.fingerId;
        listener.onPointerDown(at(), kFingerPointer);
        return;
    }
    if (!finger_ || *finger_ != f.fingerId) return;
    if (e.type == SDL_FINGERUP || !inWindow(f.x, f.y)) {
        // Off the edge the swipe ends where the finger left, as a release there.
        finger_.reset();
        listener.onPointerUp(at(), kFingerPointer);
        return;
    }
    listener.onPointerMove(at(), kFingerPointer);
}

void SdlEvents::pump(SdlEventListener& listener) {
    // The listener runs inside this loop, so a setTextInput call it makes already applies to the
    // next event in the queue.
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, listener);
}

void SdlEvents::setTextInput(bool on) {
    // The flag mirrors SDL's own state and starts false, which matches SdlVideo::open stopping
    // text input after it makes the window.
    if (on == textInput_) return;
    textInput_ = on;
    if (on) SDL_StartTextInput();
    else SDL_StopTextInput();
}

void SdlEvents::handle(const SDL_Event& e, SdlEventListener& listener) {
    switch (e.type) {
        case SDL_QUIT: listener.onQuit(); break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                listener.onPointerDown(toScreen(float(e.button.x), float(e.button.y)), 0);
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                listener.onPointerMove(toScreen(float(e.motion.x), float(e.motion.y)), 0);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                listener.onPointerUp(toScreen(float(e.button.x), float(e.button.y)), 0);
            }
            break;
        // Finger positions arrive as fractions of the window.
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: finger(e, listener); break;
        case SDL_TEXTINPUT:
            if (textInput_) listener.onTextInput(e.text.text);
            break;
        case SDL_KEYDOWN:
            if (textInput_ && e.key.keysym.sym == SDLK_BACKSPACE) listener.onBackspace();
            if (textInput_ && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER))
                listener.onSubmit();
            break;
        case SDL_KEYUP: {
            // Letters typed into a field are text, not shortcuts.
            if (textInput_ && e.key.keysym.sym < 128 && std::isprint(int(e.key.keysym.sym))) break;
            std::string name = SDL_GetKeyName(e.key.keysym.sym);
            for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
            listener.onKeyUp(name);
            break;
        }
        case SDL_WINDOWEVENT: {
            // Only a window out of sight is in the background; a desktop player who
            // clicks into another window and back has not left the game.
            const bool wasBackground = minimised_;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: minimised_ = true; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
                default: break;
            }
            if (minimised_ != wasBackground) listener.onBackground(minimised_);
            break;
        }
        case SDL_APP_WILLENTERBACKGROUND:
            if (!minimised_) {
                minimised_ = true;
                listener.onBackground(true);
            }
            // Even when a focus loss came first: this may be the last word the app hears.
            listener.onWillEnterBackground();
            break;
        case SDL_APP_TERMINATING: listener.onTerminating(); break;
        case SDL_APP_LOWMEMORY: listener.onLowMemory(); break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (minimised_) {
                minimised_ = false;
                listener.onBackground(false);
            }
            break;
        default: break;
    }
}

}  // namespace lollan
