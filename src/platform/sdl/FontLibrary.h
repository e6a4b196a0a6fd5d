#pragma once
// TrueType faces by path, size and style, opened once and kept for the run.
// "" is the game's font (DejaVu Sans); bold asks for its real bold face. Letters a
// face lacks (Chinese in a player's name) come from the fallback face.
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "platform/core/storage/AssetSource.h"

typedef struct _TTF_Font TTF_Font;

namespace lollan {

class FontLibrary {
public:
    static constexpr const char* kDefaultFont = "fonts/DejaVuSans.ttf";
    static constexpr const char* kDefaultBoldFont = "fonts/DejaVuSans-Bold.ttf";
    static constexpr const char* kFallbackFont = "fonts/DroidSansFallbackFull.ttf";

    explicit FontLibrary(AssetSource assets);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Null (logged once per face) when the file cannot be opened.
    TTF_Font* font(const std::string& path, int size, bool bold, bool italic, int outline = 0);
    // The face for letters the others lack; its bold is drawn by SDL_ttf.
    TTF_Font* fallback(int size, bool bold, bool italic, int outline = 0) {
        return font(kFallbackFont, size, bold, italic, outline);
    }

private:
    using Key = std::tuple<std::string, int, bool, bool, int>;
    std::filesystem::path resolve(const std::string& path) const;

    AssetSource assets_;
    // A face reads its file for as long as it is open; every size of one file shares
    // the bytes. Declared first, so they outlive the faces.
    std::map<std::filesystem::path, std::string> files_;
    std::map<Key, TTF_Font*> fonts_;
};

}  // namespace lollan
