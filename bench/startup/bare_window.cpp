// The yardstick a window run of the game is held against: a bare SDL2
// program that opens a real window on the renderer SDL picks (OpenGL where
// there is one), draws one glyph of the game's font and the given pictures
// once each, presents, and exits. Its time to the first presented frame
// and its peak memory are what SDL itself costs for that much.
//
// With --frames N it then draws the same pictures and presents N frames
// more, printing each frame's ms: the least a frame costs in that window.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// Usage: bare_window W H FONT [--frames N] [PICTURE.png ...]
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: bare_window W H FONT [--frames N] [PICTURE.png ...]\n");
        return 2;
    }
    int frames = 0, first = 4;
    if (argc > 5 && std::strcmp(argv[4], "--frames") == 0) {
        frames = std::atoi(argv[5]);
        first = 6;
    }
    const int width = std::atoi(argv[1]), height = std::atoi(argv[2]);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    // One call into the mixer, or the linker drops it (and what it loads).
    if (!Mix_Linked_Version()) return 1;
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    SDL_Window* w =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    SDL_Renderer* r =
        w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : nullptr;
    if (!r) r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!r) return 1;
    TTF_Font* font = TTF_OpenFont(argv[3], 48);
    if (!font) return 1;
    SDL_SetRenderDrawColor(r, 40, 40, 60, 255);
    SDL_RenderClear(r);
    // Held until the frame is presented, as a scene holds what it shows.
    std::vector<SDL_Texture*> shown;
    for (int i = first; i < argc; ++i) {
        SDL_Surface* s = IMG_Load(argv[i]);
        if (!s) continue;
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
        SDL_FreeSurface(s);
        if (!t) continue;
        SDL_RenderCopy(r, t, nullptr, nullptr);
        shown.push_back(t);
    }
    SDL_Color white{255, 255, 255, 255};
    if (SDL_Surface* g = TTF_RenderUTF8_Blended(font, "P", white)) {
        if (SDL_Texture* t = SDL_CreateTextureFromSurface(r, g)) {
            SDL_Rect at{10, 10, g->w, g->h};
            SDL_RenderCopy(r, t, nullptr, &at);
            SDL_RenderFlush(r);
            SDL_DestroyTexture(t);
        }
        SDL_FreeSurface(g);
    }
    SDL_RenderPresent(r);
    std::fprintf(stderr, "first frame presented\n");
    for (int f = 0; f < frames; ++f) {
        auto start = std::chrono::steady_clock::now();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_RenderClear(r);
        for (SDL_Texture* t : shown)
            SDL_RenderCopy(r, t, nullptr, nullptr);
        SDL_RenderPresent(r);
        std::printf("%.3f\n",
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    for (SDL_Texture* t : shown)
        SDL_DestroyTexture(t);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return 0;
}
