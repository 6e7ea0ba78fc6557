// Frame cost of the game's own scenes with the shipped data, on the GL path
// in a hidden 1080 x 1920 window, as in play: each shipped frame
// (shipped_frames.hpp: every scene settled, the dough's rolling and shape,
// drawn through masks; the painting, cheese, bake and delivery scenes show
// the pizza through its mask) stepped without drawing (the logic) and
// stepped, drawn and presented; and the first frame drawn after a load,
// with the load unannounced or announced a curtain's second before
// (Engine::expectScene, as the game does). Each drawn frame ends by reading
// a pixel back, so the GPU's work counts.
#include "gl_screen.hpp"
#include "shipped_frames.hpp"

#include "platform/core/engine.hpp"

#include <benchmark/benchmark.h>

using bench::GlScreen;

namespace {

void BM_SceneFrame(benchmark::State& state) {
    GlScreen* gl = GlScreen::orSkip(state);
    if (!gl) return;
    const bench::ShippedFrame& frame = bench::shippedFrames().at(static_cast<std::size_t>(state.range(0)));
    bench::ShippedGame game(gl->renderer);
    if (!game.reach(frame)) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    const bool draw = state.range(1) != 0;
    const std::string before = game.engine().activeSceneName();
    game.step(draw); // the pictures are decoded and on the GPU
    for (auto _ : state) {
        game.step(draw);
        if (draw) bench::finishFrame(gl->renderer);
    }
    // A scene that moves on by itself (the start-up, the splash) may load
    // the next while measured; the label says so.
    const std::string after = game.engine().activeSceneName();
    state.SetLabel(after == before ? frame.name : frame.name + " then " + after);
}

void frameArgs(benchmark::internal::Benchmark* b) {
    for (std::size_t i = 0; i < bench::shippedFrames().size(); ++i)
        for (int draw : {0, 1})
            b->Args({static_cast<int>(i), draw});
}

// The frame after a load: the scene is loaded at once from another scene
// (the transition scene, as in play; the main scene for the transition
// itself), and with `expected` the load is announced 60 drawn frames ahead.
void BM_SceneColdFrame(benchmark::State& state) {
    GlScreen* gl = GlScreen::orSkip(state);
    if (!gl) return;
    const int scene = static_cast<int>(state.range(0));
    const bool expected = state.range(1) != 0;
    const int transition = bench::shippedScenes() - 1; // the build list ends with it
    const int from = scene == transition ? 2 : transition;
    bench::ShippedGame game(gl->renderer);
    state.SetLabel(bench::shippedFrames().at(static_cast<std::size_t>(scene)).name +
                   (expected ? " (expected)" : " (unexpected)"));
    for (auto _ : state) {
        state.PauseTiming();
        // Another scene open and drawn, so this one's pictures were let go.
        game.loadNow(from, 0);
        for (int i = 0; i < (expected ? 60 : 5); ++i) {
            if (expected && i == 0) game.engine().expectScene(scene);
            game.step(true);
        }
        bench::finishFrame(gl->renderer);
        game.engine().loadSceneNow(scene);
        state.ResumeTiming();
        game.step(true);
        bench::finishFrame(gl->renderer);
    }
}

void coldArgs(benchmark::internal::Benchmark* b) {
    for (int i = 0; i < bench::shippedScenes(); ++i)
        for (int expected : {0, 1})
            b->Args({i, expected});
}

} // namespace

BENCHMARK(BM_SceneFrame)->Apply(frameArgs)->ArgNames({"frame", "draw"})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneColdFrame)
    ->Apply(coldArgs)
    ->ArgNames({"scene", "expected"})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
