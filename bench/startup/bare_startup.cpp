// The yardstick for start-up: a bare SDL2 program that links the same SDL
// libraries, opens the same font and presents one frame, then exits.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>

// Usage: bare_startup [W H] (the window program's 540 x 960 by default).
int main(int argc, char** argv) {
    int width = argc > 2 ? std::atoi(argv[1]) : 540;
    int height = argc > 2 ? std::atoi(argv[2]) : 960;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    // One call into the mixer, or the linker drops it (and what it loads)
    // and the yardstick links less than the game.
    if (!Mix_Linked_Version()) return 1;
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    SDL_Window* w = SDL_CreateWindow("bare", 0, 0, width, height, SDL_WINDOW_HIDDEN);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!r) return 1;
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 48);
    if (!font) return 1;
    SDL_SetRenderDrawColor(r, 40, 40, 60, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    std::fprintf(stderr, "first frame presented\n");
    TTF_CloseFont(font);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return 0;
}
