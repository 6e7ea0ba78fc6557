// Cost of the store's save. BM_StoreSave: one durable write of a store of
// about twenty keys (temporary file, fsync, rename, directory fsync), as a
// frame that changed something paid for it when the frame wrote the file.
// BM_StoreFrameEnd: what the frame pays at its end for a store of N keys,
// writing inline (the file written on the frame) and handing a copy to the
// store's writer thread (the file written beside the frame). Set TMPDIR to
// measure on a particular disk; on a RAM-backed /tmp the fsyncs cost almost
// nothing.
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

class ScratchDir {
  public:
    ScratchDir() : path_((std::filesystem::temp_directory_path() / "store-bench-XXXXXX").string()) {
        if (::mkdtemp(path_.data()) == nullptr) path_.clear();
    }
    ~ScratchDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

void BM_StoreSave(benchmark::State& state) {
    ScratchDir dir;
    if (dir.path().empty()) {
        state.SkipWithError("could not make a scratch directory");
        return;
    }
    platform::KeyValueStore store(platform::StoreWrites::Inline);
    store.open(dir.path() + "/prefs.json");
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
}
BENCHMARK(BM_StoreSave)->Unit(benchmark::kMicrosecond);

// Arguments: keys, then 0 to write on the frame or 1 to hand over to the writer.
// Every frame changes a key, the worst case: the writer coalesces what the
// disk cannot keep up with.
void BM_StoreFrameEnd(benchmark::State& state) {
    ScratchDir dir;
    if (dir.path().empty()) {
        state.SkipWithError("could not make a scratch directory");
        return;
    }
    const int keys = static_cast<int>(state.range(0));
    const bool background = state.range(1) != 0;
    {
        platform::KeyValueStore store(background ? platform::StoreWrites::Background
                                                 : platform::StoreWrites::Inline);
        store.open(dir.path() + "/prefs.json");
        for (int i = 0; i < keys; ++i)
            store.setInt("key_" + std::to_string(i), i);
        store.save();
        int v = 0;
        for (auto _ : state) {
            store.setInt("key_0", ++v);
            if (!store.saveIfChanged()) {
                state.SkipWithError("save failed");
                break;
            }
        }
        store.flush(); // after the timed loop: the writer's tail is not the frame's
    }
    state.counters["keys"] = keys;
}
BENCHMARK(BM_StoreFrameEnd)
    ->ArgsProduct({{10, 100, 1000, 10000}, {0, 1}})
    ->ArgNames({"keys", "thread"})
    ->Unit(benchmark::kMicrosecond);

} // namespace
