// Frame cost of the game's own scenes, with the shipped data: every step of
// a frame but drawing (as the headless runner runs them), and a drawn frame.
#include "app/game_modules.hpp"
#include "app/game_setup.hpp"

#include <benchmark/benchmark.h>

#include <memory>

using namespace platform;

namespace {

std::unique_ptr<app::Game> gameIn(int buildIndex) {
    app::GameConfig config;
    config.dataDir = PIZZA_BINARY_DIR "/data";
    config.registerGameClasses = app::registerGameClasses;
    auto game = std::make_unique<app::Game>(config);
    // The managers come with the start-up scene, as in play.
    game->engine().loadSceneNow(0);
    game->engine().step(1.0f / 60);
    if (buildIndex != 0) game->engine().loadSceneNow(buildIndex);
    for (int i = 0; i < 30; ++i)
        game->engine().step(1.0f / 60); // past the first frames
    return game;
}

void BM_SceneFrame(benchmark::State& state) {
    auto game = gameIn(static_cast<int>(state.range(0)));
    state.SetLabel(game->engine().activeSceneName());
    bool draw = state.range(1) != 0;
    for (auto _ : state)
        game->engine().step(1.0f / 60, draw);
}
// Start-up, splash, main scene, dough station, painting station, delivery,
// transition;
// without and with drawing.
BENCHMARK(BM_SceneFrame)
    ->ArgsProduct({{0, 1, 2, 3, 5, 8, 9}, {0, 1}})
    ->ArgNames({"scene", "draw"})
    ->Unit(benchmark::kMicrosecond);

} // namespace
