// The floor of the start benchmarks: a process that links SDL and does what the game's
// start needs of it at the least. "--version" prints SDL's version and exits; without
// it the program makes the 720 x 1280 offscreen surface and software renderer the
// headless game draws into, clears it once and exits.
#include <SDL.h>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    SDL_version v;
    SDL_GetVersion(&v);
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("SDL %d.%d.%d\n", v.major, v.minor, v.patch);
        return 0;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = s ? SDL_CreateSoftwareRenderer(s) : nullptr;
    if (!r) return 1;
    SDL_RenderClear(r);
    SDL_RenderFlush(r);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(s);
    return 0;
}
