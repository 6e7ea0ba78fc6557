// Cost of one durable store write: a store of about twenty keys saved in
// full (temporary file, fsync, rename, directory fsync), as at the end of a
// frame that changed something. Set TMPDIR to measure on a particular disk;
// on a RAM-backed /tmp the fsyncs cost almost nothing.
#include "platform/store/key_value_store.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void fillLikeAGame(platform::KeyValueStore& store) {
    for (int i = 0; i < 8; ++i)
        store.setInt("level_" + std::to_string(i) + "_stars", i % 4);
    store.setInt("coins", 1250);
    store.setInt("pizzas_made", 87);
    store.setFloat("music_volume", 0.8f);
    store.setFloat("sound_volume", 0.65f);
    store.setFloat("last_session_seconds", 312.25f);
    store.setString("language", "zh");
    store.setString("player_name", "小明");
    store.setString("last_topping", "mushroom");
    store.setString("unlocked_ovens", "brick,stone,wood");
    store.setInt("ads_removed", 0);
    store.setInt("rate_prompt_shown", 1);
    store.setString("install_id", "4f3c2a9e-6b1d-4c7e-9a0f-2d8e5b7c1a3f");
}

void BM_StoreSave(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "store-bench-XXXXXX").string();
    if (::mkdtemp(dir.data()) == nullptr) {
        state.SkipWithError("could not make a scratch directory");
        return;
    }
    platform::KeyValueStore store;
    store.open(dir + "/prefs.json");
    fillLikeAGame(store);

    int coins = 0;
    for (auto _ : state) {
        store.setInt("coins", ++coins); // a real change, as the frame loop would see
        if (!store.saveIfChanged()) {
            state.SkipWithError("save failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());

    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}
BENCHMARK(BM_StoreSave)->Unit(benchmark::kMicrosecond);

} // namespace
