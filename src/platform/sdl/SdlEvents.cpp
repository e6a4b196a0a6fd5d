#include "platform/sdl/SdlEvents.h"

#include <cctype>

#include <SDL.h>

namespace lollan {
namespace {

// Fingers get ids above the mouse's 0.
int fingerPointer(SDL_FingerID id) { return 1 + int(id & 0x3fffffff); }

}  // namespace

void SdlEvents::pump(SdlEventListener& listener) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, listener);
}

void SdlEvents::setTextInput(bool on) {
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
        // Finger positions arrive as fractions of the logical screen (the renderer maps them).
        case SDL_FINGERDOWN:
            listener.onPointerDown(toScreen(e.tfinger.x * logical_.x, e.tfinger.y * logical_.y),
                                   fingerPointer(e.tfinger.fingerId));
            break;
        case SDL_FINGERMOTION:
            listener.onPointerMove(toScreen(e.tfinger.x * logical_.x, e.tfinger.y * logical_.y),
                                   fingerPointer(e.tfinger.fingerId));
            break;
        case SDL_FINGERUP:
            listener.onPointerUp(toScreen(e.tfinger.x * logical_.x, e.tfinger.y * logical_.y),
                                 fingerPointer(e.tfinger.fingerId));
            break;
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
            const bool wasBackground = minimised_ || focusLost_;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
                case SDL_WINDOWEVENT_FOCUS_LOST: focusLost_ = true; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focusLost_ = false;
                    minimised_ = false;
                    break;
                default: break;
            }
            const bool isBackground = minimised_ || focusLost_;
            if (isBackground != wasBackground) listener.onBackground(isBackground);
            break;
        }
        case SDL_APP_WILLENTERBACKGROUND:
            if (!minimised_) {
                minimised_ = true;
                if (!focusLost_) listener.onBackground(true);
            }
            // Even when a focus loss came first: this may be the last word the app hears.
            listener.onWillEnterBackground();
            break;
        case SDL_APP_TERMINATING: listener.onTerminating(); break;
        case SDL_APP_LOWMEMORY: listener.onLowMemory(); break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (minimised_) {
                minimised_ = false;
                if (!focusLost_) listener.onBackground(false);
            }
            break;
        default: break;
    }
}

}  // namespace lollan
