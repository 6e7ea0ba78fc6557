// Drawing cost on the GL path (SDL's OpenGL renderer on Mesa, the stand-in
// for a phone's GPU), with the game's real mix: a frame of each shipped
// scene and of the dough's masked moments (shipped_frames.hpp), recorded as
// the renderer draws it (large pictures, masks, texts), then drawn by turns
// by the engine and by a bare SDL loop drawing the same record (BareFrame),
// each timed, so a machine busy with other work weighs on both alike. Each
// side ends its frame by reading a pixel back, so the GPU's work counts.
// Neither presents. Counters: each side's time, their ratio, what the frame
// holds (batches of triangles, pictures, masks, screens of fill) and the
// share of pixels where the two frames differ (they should not).
#include "bare_frame.hpp"
#include "gl_screen.hpp"
#include "shipped_frames.hpp"

#include "platform/render/renderer.hpp"
#include "platform/render/sdl_renderer.hpp"
#include "platform/view/camera.hpp"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using namespace platform;
using bench::GlScreen;

// The share of pixels where the two frames differ by more than a few levels.
double differingShare(const PixelImage& a, const std::vector<std::uint8_t>& b) {
    if (a.rgba.size() != b.size() || b.empty()) return 1;
    std::size_t differ = 0;
    for (std::size_t i = 0; i < b.size(); i += 4)
        for (int k = 0; k < 3; ++k)
            if (std::abs(static_cast<int>(a.rgba[i + k]) - static_cast<int>(b[i + k])) > 8) {
                ++differ;
                break;
            }
    return static_cast<double>(differ) / static_cast<double>(b.size() / 4);
}

void BM_DrawInterleaved(benchmark::State& state) {
    GlScreen* gl = GlScreen::orSkip(state);
    if (!gl) return;
    const bench::ShippedFrame& frame = bench::shippedFrames().at(static_cast<std::size_t>(state.range(0)));
    bench::ShippedGame game(gl->renderer);
    if (!game.reach(frame)) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    state.SetLabel(frame.name);
    // A renderer of its own that does not present: the pictures go to it
    // on the first frame, then a frame is recorded as it is drawn.
    std::shared_ptr<Renderer> engineSide = createRenderer(gl->renderer, false);
    // Each side draws the whole frame: the same frame again would otherwise
    // be laid from the engine's kept frame (the scene-frame benchmark
    // measures that, as played).
    retainFrames(*engineSide, false);
    engineSide->draw(game.engine());
    FrameRecord record;
    recordFrames(*engineSide, &record);
    engineSide->draw(game.engine());
    recordFrames(*engineSide, nullptr);
    const PixelImage engineFrame = engineSide->readFrame();
    bench::BareFrame bare(gl->renderer, record);
    const Camera* camera = Camera::main(game.engine());
    const Color c = camera ? camera->background : Color{0, 0, 0, 1};
    auto level = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    const SDL_Color background{level(c.r), level(c.g), level(c.b), level(c.a)};
    bare.draw(background);
    std::vector<std::uint8_t> bareFrame(engineFrame.rgba.size());
    SDL_RenderReadPixels(gl->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, bareFrame.data(),
                         engineFrame.width * 4);

    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    double engineSeconds = 0, bareSeconds = 0;
    bool engineFirst = true;
    for (auto _ : state) {
        // Turn and turn about, so neither side always follows the other.
        for (int side = 0; side < 2; ++side) {
            const bool engine = (side == 0) == engineFirst;
            const Uint64 t0 = SDL_GetPerformanceCounter();
            if (engine)
                engineSide->draw(game.engine());
            else
                bare.draw(background);
            bench::finishFrame(gl->renderer);
            const double s = static_cast<double>(SDL_GetPerformanceCounter() - t0) / frequency;
            (engine ? engineSeconds : bareSeconds) += s;
        }
        engineFirst = !engineFirst;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = engineSeconds * 1000 / n;
    state.counters["bare_ms"] = bareSeconds * 1000 / n;
    state.counters["ratio"] = bareSeconds > 0 ? engineSeconds / bareSeconds : 0;
    std::size_t batches = 0;
    for (const auto& e : record.entries)
        batches += e.step == FrameRecord::Step::triangles;
    state.counters["batches"] = static_cast<double>(batches);
    state.counters["pictures"] = static_cast<double>(record.pictures().size());
    state.counters["masks"] = record.masks();
    state.counters["screens"] = record.coveredPixels() / (GlScreen::kWidth * GlScreen::kHeight);
    state.counters["differ_pct"] = 100 * differingShare(engineFrame, bareFrame);
}

void shippedFrameArgs(benchmark::internal::Benchmark* b) {
    for (std::size_t i = 0; i < bench::shippedFrames().size(); ++i)
        b->Arg(static_cast<int>(i));
}

} // namespace

BENCHMARK(BM_DrawInterleaved)->Apply(shippedFrameArgs)->ArgName("frame")->Unit(benchmark::kMillisecond);
