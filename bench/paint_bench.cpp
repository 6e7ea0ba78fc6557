// The sauce brush's frame on the painting station's drawing texture (700 x
// 700, the shape pictures' size, with the 64-pixel sauce tile): one frame
// that stamps one disc, and one frame that stamps the finger's disc and
// joins a 200-pixel line to it. A frame paints into the pixels, marks the
// changed rectangle and sends that rectangle to the GPU copy (SDL's OpenGL
// renderer on Mesa, as the drawing benchmark uses).
//
// Each iteration also times a plain copy of the same changed pixels: the
// rows of that rectangle copied in from a ready picture, then the same
// rectangle sent to the GPU. `ratio` is the painting frame over the plain
// copy, both measured in the same run; the target is 5 or less.
#include "platform/render/texture.hpp"
#include "platform/render/texture_gpu.hpp"
#include "stations/paint/pattern_brush.hpp"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>

namespace {

using namespace platform;
using Clock = std::chrono::steady_clock;

constexpr int kSize = 700, kTile = 64;

struct Gl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::shared_ptr<GpuContext> context;
    std::string error;

    Gl() {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_setenv("SDL_RENDER_DRIVER", "opengl", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("no offscreen video driver: ") + SDL_GetError();
            return;
        }
        window = SDL_CreateWindow("paint", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer) {
            error = std::string("no OpenGL renderer (Mesa's libgl1-mesa-dri?): ") + SDL_GetError();
            return;
        }
        context = std::make_shared<GpuContext>(renderer);
    }
    static Gl& get() {
        static Gl gl;
        return gl;
    }
};

game::PatternBrush sauceBrush() {
    game::PatternBrush b;
    b.size = 16;
    PixelImage tile{kTile, kTile, std::vector<std::uint8_t>(kTile * kTile * 4)};
    for (std::size_t i = 0; i < tile.rgba.size(); i += 4) {
        tile.rgba[i] = static_cast<std::uint8_t>(200 + i % 40);
        tile.rgba[i + 1] = 40;
        tile.rgba[i + 2] = 30;
        tile.rgba[i + 3] = 255;
    }
    b.setPattern(std::move(tile));
    return b;
}

// The base: cream, opaque (no black centres).
std::shared_ptr<Texture> base() {
    PixelImage px{kSize, kSize, std::vector<std::uint8_t>(static_cast<std::size_t>(kSize) * kSize * 4, 230)};
    return Texture::fromPixels(std::move(px));
}

void copyRows(const PixelImage& from, PixelImage& to, PixelRect r) {
    for (int y = r.y; y < r.bottom(); ++y) {
        const std::size_t at = (static_cast<std::size_t>(y) * to.width + r.x) * 4;
        std::memcpy(&to.rgba[at], &from.rgba[at], static_cast<std::size_t>(r.w) * 4);
    }
}

// `paint` changes the texture's pixels and says where; the frame marks and
// uploads that. The plain copy does the same rows and the same upload.
template <class Paint>
void paintFrames(benchmark::State& state, Paint paint) {
    Gl& gl = Gl::get();
    if (!gl.error.empty()) {
        state.SkipWithError(gl.error.c_str());
        return;
    }
    auto tex = base();
    const PixelImage ready = tex->pixels();
    gl.context->upload(*tex, gl.context); // the first, whole upload is not a frame's
    double paintNs = 0, copyNs = 0;
    PixelRect last;
    int i = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        last = paint(tex->pixels(), i++);
        tex->apply(last);
        benchmark::DoNotOptimize(gl.context->upload(*tex, gl.context));
        const auto t1 = Clock::now();
        copyRows(ready, tex->pixels(), last);
        tex->apply(last);
        benchmark::DoNotOptimize(gl.context->upload(*tex, gl.context));
        const auto t2 = Clock::now();
        paintNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        copyNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_us"] = paintNs / n / 1000;
    state.counters["plain_copy_us"] = copyNs / n / 1000;
    state.counters["ratio"] = copyNs > 0 ? paintNs / copyNs : 0;
    state.counters["changed_px"] = static_cast<double>(last.w) * last.h;
}

void BM_PaintFrameOneDisc(benchmark::State& state) {
    const game::PatternBrush brush = sauceBrush();
    paintFrames(state, [&](PixelImage& px, int i) {
        const int x = 100 + (i * 37) % 500, y = 100 + (i * 53) % 500;
        return brush.disc(px, x, y);
    });
}

void BM_PaintFrameJoined200PixelLine(benchmark::State& state) {
    const game::PatternBrush brush = sauceBrush();
    paintFrames(state, [&](PixelImage& px, int i) {
        const int y = 100 + (i * 53) % 500;
        const PixelRect disc = brush.disc(px, 450, y);
        return disc.united(brush.line(px, 250, y, 450, y));
    });
}

BENCHMARK(BM_PaintFrameOneDisc)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintFrameJoined200PixelLine)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
