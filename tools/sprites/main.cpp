// Writes the game's sprites as PNGs below the folder given (normally assets/images),
// one art set after the other (ArtSets.h, DialogueArt.h), or the intro clip's frames.
// Usage: lollan_sprites <images folder>
//        lollan_sprites --intro-frames <folder> <bold font> [WIDTHxHEIGHT]
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ArtSets.h"
#include "DialogueArt.h"
#include "IntroFrames.h"

using namespace lollan::sprites;
namespace fs = std::filesystem;

namespace {

// Reports a failed surface or PNG write on stderr and returns false, so the caller can go on; a
// folder that cannot be created throws instead.
bool save(const Canvas& c, const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::vector<unsigned char> px = c.rgba8();
    // The surface borrows the pixels without copying them, so px must outlive it. The pitch is in
    // bytes: a 64-pixel row takes 256.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(px.data(), c.width(), c.height(), 32, c.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        std::fprintf(stderr, "lollan_sprites: %s\n", SDL_GetError());
        return false;
    }
    int rc = IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
    if (rc != 0) std::fprintf(stderr, "lollan_sprites: cannot write %s: %s\n", file.string().c_str(), IMG_GetError());
    return rc == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::string(argv[1]) == "--intro-frames") {
        IntroClip clip{argv[2], argv[3]};
        // "640x360" sets both sizes, while "640" sets the width alone and leaves the clip's own
        // height.
        if (argc >= 5) std::sscanf(argv[4], "%dx%d", &clip.width, &clip.height);
        fs::create_directories(clip.folder);
        return writeIntroFrames(clip, save) ? 0 : 1;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <images folder>\n", argv[0]);
        return 2;
    }
    fs::path out = argv[1];
    bool ok = true;
    int written = 0;
    // The art sets name sprites without extension: "ui/star" becomes ui/star.png below out.
    const Put put = [&](const Canvas& c, const std::string& rel) {
        // save comes before ok, since && would otherwise skip every later sprite after one
        // failure.
        ok = save(c, out / (rel + ".png")) && ok;
        // Counts attempts, so failed sprites are in the total too.
        ++written;
    };
    landSprites(put);
    shellSprites(put);
    rewardSprites(put);
    frontDoorSprites(put);
    economySprites(put);
    levelPlaySprites(put);
    levelResultSprites(put);
    drawDialogueArt(put);
    std::printf("lollan_sprites: %d sprites in %s%s\n", written, out.string().c_str(), ok ? "" : " (with errors)");
    return ok ? 0 : 1;
}
