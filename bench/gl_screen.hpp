// One hidden 1080 x 1920 window on SDL's OpenGL renderer (Mesa's llvmpipe
// here, the stand-in for a phone's GPU), shared by the benchmarks that draw;
// made on first use and kept, since closing it unloads Mesa.
#pragma once

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

namespace bench {

struct GlScreen {
    static constexpr int kWidth = 1080, kHeight = 1920;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string error;

    GlScreen() {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_setenv("SDL_RENDER_DRIVER", "opengl", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("no offscreen video driver: ") + SDL_GetError();
            return;
        }
        window = SDL_CreateWindow("draw", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window)
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        SDL_RendererInfo info{};
        if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name) != "opengl")
            error = std::string("no OpenGL renderer (Mesa's libgl1-mesa-dri?): ") + SDL_GetError();
    }
    static GlScreen& get() {
        static GlScreen screen;
        return screen;
    }
    // The screen, or null after marking the benchmark skipped.
    static GlScreen* orSkip(benchmark::State& state) {
        GlScreen& gl = get();
        if (gl.error.empty()) return &gl;
        state.SkipWithError(gl.error.c_str());
        return nullptr;
    }
};

// Ends a frame the same way for every side: flush and read a pixel back, so
// the GPU's work is counted and not only its queue.
inline void finishFrame(SDL_Renderer* r) {
    SDL_RenderFlush(r);
    Uint32 px = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
    benchmark::DoNotOptimize(px);
}

} // namespace bench
