// lollan_icons SOURCE.png OUT_DIR SIZE...: writes OUT_DIR/<N>x<N>/apps/lollan-words.png for
// each size, scaled from SOURCE with linear filtering, the layout of a hicolor icon theme.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: lollan_icons SOURCE.png OUT_DIR SIZE...\n");
        return 2;
    }
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (!loaded) {
        std::fprintf(stderr, "lollan_icons: cannot read %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    // SDL_SoftStretchLinear needs both surfaces in the same 32-bit format, so the source is
    // converted once to the format each target is created with.
    SDL_Surface* source = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!source) {
        std::fprintf(stderr, "lollan_icons: %s\n", SDL_GetError());
        return 1;
    }
    int status = 0;
    for (int i = 3; i < argc && status == 0; ++i) {
        // atoi gives 0 for text that is no number, so the range check turns that away too.
        const int size = std::atoi(argv[i]);
        if (size < 8 || size > 1024) {
            std::fprintf(stderr, "lollan_icons: size %s is not one from 8 to 1024\n", argv[i]);
            status = 2;
            break;
        }
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const auto dir = std::filesystem::path(argv[2]) / name / "apps";
        // With an error_code the call reports failure here instead of throwing; ec is tested
        // together with the surface below.
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
        const auto file = (dir / "lollan-words.png").string();
        // The tests run left to right and stop at the first failure, so nothing is stretched into
        // a null surface or saved to a folder that could not be made.
        if (ec || !scaled || SDL_SoftStretchLinear(source, nullptr, scaled, nullptr) != 0 ||
            IMG_SavePNG(scaled, file.c_str()) != 0) {
            std::fprintf(stderr, "lollan_icons: cannot write %s: %s\n", file.c_str(),
                         ec ? ec.message().c_str() : SDL_GetError());
            status = 1;
        }
        // SDL_FreeSurface accepts null, so this also holds when the surface could not be created.
        SDL_FreeSurface(scaled);
    }
    SDL_FreeSurface(source);
    return status;
}
