/*
 * Opens TrueType faces and caches them by path, size, style and outline. FontLibrary::font looks
 * for the face first, then for the file's bytes, reading them from the assets when needed, and
 * opens the face over those bytes without copying them. Entries of files_ must therefore stay
 * unchanged while a face is open.
 */
#include "platform/sdl/FontLibrary.h"

#include <SDL_ttf.h>

#include "platform/core/Log.h"

namespace lollan {

FontLibrary::FontLibrary(AssetSource assets) : assets_(std::move(assets)) {
    if (!TTF_WasInit() && TTF_Init() != 0) sharedLog().error(std::string("text: TTF_Init failed: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    for (auto& [key, f] : fonts_) {
        if (f) TTF_CloseFont(f);
    }
}

std::filesystem::path FontLibrary::resolve(const std::string& path) const {
    std::filesystem::path p(path);
    if (p.is_absolute()) return p;
    return assets_.root() / p;
}

TTF_Font* FontLibrary::font(const std::string& path, int size, bool bold, bool italic, int outline) {
    if (size < 1) size = 1;
    Key key{path, size, bold, italic, outline};
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;

    bool synthBold = bold;
    std::string file = path;
    if (file.empty()) {
        file = bold ? kDefaultBoldFont : kDefaultFont;
        // The default bold file is bold already, so SDL_ttf must not thicken it again.
        synthBold = false;
    }
    const auto where = resolve(file);
    auto bytes = files_.find(where);
    if (bytes == files_.end()) {
        auto read = assets_.read(where, kMaxMediaFileBytes);
        if (read) bytes = files_.emplace(where, std::move(*read)).first;
    }
    TTF_Font* f = nullptr;
    if (bytes != files_.end()) {
        // The 1 hands the RWops to SDL_ttf, which closes it; the bytes stay with files_.
        f = TTF_OpenFontRW(SDL_RWFromConstMem(bytes->second.data(), int(bytes->second.size())), 1, size);
    }
    if (!f) {
        sharedLog().error("text: cannot open font " + where.string() + ": " + TTF_GetError());
    } else {
        int style = TTF_STYLE_NORMAL;
        if (synthBold) style |= TTF_STYLE_BOLD;
        if (italic) style |= TTF_STYLE_ITALIC;
        TTF_SetFontStyle(f, style);
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        if (outline > 0) TTF_SetFontOutline(f, outline);
    }
    // A null is stored too, so a face that failed is neither tried nor logged again.
    fonts_[key] = f;
    return f;
}

}  // namespace lollan
