#include "platform/sdl/SdlClipboard.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace lollan {

bool SdlClipboard::setText(const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        sharedLog().warning("clipboard: there is none without a window");
        return false;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        // What was copied is never logged: it may be the restore phrase.
        sharedLog().warning(std::string("clipboard: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace lollan
