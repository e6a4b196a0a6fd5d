/*
 * Opens fonts on first request and hands out the same pointer for each repeat of path, size, style
 * and outline; the library owns them and closes them when destroyed.
 */
#include "platform/sdl/FontLibrary.h"

#include <SDL_ttf.h>

#include "platform/core/Log.h"

namespace lollan {

FontLibrary::FontLibrary(std::filesystem::path assetDir) : assetDir_(std::move(assetDir)) {
    if (!TTF_WasInit() && TTF_Init() != 0) Log::error(std::string("text: TTF_Init failed: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    for (auto& [key, f] : fonts_) {
        if (f) TTF_CloseFont(f);
    }
}

std::filesystem::path FontLibrary::resolve(const std::string& path) const {
    std::filesystem::path p(path);
    if (p.is_absolute()) return p;
    return assetDir_ / p;
}

TTF_Font* FontLibrary::font(const std::string& path, int size, bool bold, bool italic, int outline) {
    // Clamped before the key is built, so sizes 0 and -3 share the entry for 1.
    if (size < 1) size = 1;
    Key key{path, size, bold, italic, outline};
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;

    bool synthBold = bold;
    std::string file = path;
    if (file.empty()) {
        file = bold ? kDefaultBoldFont : kDefaultFont;
        // The default bold file is already bold; adding SDL's synthetic bold would thicken it
        // twice.
        synthBold = false;
    }
    TTF_Font* f = TTF_OpenFont(resolve(file).string().c_str(), size);
    if (!f) {
        Log::error("text: cannot open font " + resolve(file).string() + ": " + TTF_GetError());
    } else {
        int style = TTF_STYLE_NORMAL;
        if (synthBold) style |= TTF_STYLE_BOLD;
        if (italic) style |= TTF_STYLE_ITALIC;
        TTF_SetFontStyle(f, style);
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        if (outline > 0) TTF_SetFontOutline(f, outline);
    }
    // A null is stored too, so a failed open is neither retried nor logged again.
    fonts_[key] = f;
    return f;
}

}  // namespace lollan
