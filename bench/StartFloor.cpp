// The floor of the start benchmarks: a process that links SDL and does what the game's
// start needs of it at the least. "--version" prints SDL's version and exits; without
// it the program makes the 720 x 1280 offscreen surface and software renderer the
// headless game draws into, clears it once and exits. "--window N" opens a 720 x 1280
// window with the renderer the game would get and presents N cleared frames: the floor
// of the session memory benchmark.
#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    SDL_version v;
    SDL_GetVersion(&v);
    if (argc > 2 && std::strcmp(argv[1], "--window") == 0) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
        SDL_Window* w = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 720, 1280, 0);
        SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (w && !r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
        if (!r) return 1;
        for (int i = 0, n = std::atoi(argv[2]); i < n; ++i) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {}
            SDL_SetRenderDrawColor(r, Uint8(i), 0, 0, 255);
            SDL_RenderClear(r);
            SDL_RenderPresent(r);
        }
        SDL_DestroyRenderer(r);
        SDL_DestroyWindow(w);
        SDL_Quit();
        return 0;
    }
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
