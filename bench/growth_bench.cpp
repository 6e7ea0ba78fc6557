// How the engine's costs grow with a scene: a physics step among N
// colliders (a few touching, most apart), tearing down N components that
// run routines, a frame of N objects, and a store of N keys saved. Each
// runs at several sizes; tools/run-benchmarks.sh reports the growth from
// the smallest to the largest, so a square shows as one.
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_classes.hpp"
#include "platform/store/key_value_store.hpp"
#include "platform/view/view_classes.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

using namespace platform;

namespace {

struct Ticker : Behaviour {
    float t = 0;
    void update() override { t += time().delta(); }
    Routine idle() {
        for (;;)
            co_await seconds(1);
    }
};

void registerTicker() {
    registerViewClasses();
    registerPhysicsClasses();
    if (!ClassRegistry::global().find("GrowthTicker")) ClassRegistry::global().add<Ticker>("GrowthTicker");
}

// Colliders on a grid one and a half units apart, every tenth moved onto
// its neighbour: contacts stay few while the colliders grow.
void BM_ContactStep(benchmark::State& state) {
    registerTicker();
    const int n = static_cast<int>(state.range(0));
    Engine engine;
    installPhysics(engine);
    auto root = std::make_unique<SceneObject>("Root");
    for (int i = 0; i < n; ++i) {
        SceneObject* o = root->createChild("c" + std::to_string(i));
        float x = static_cast<float>(i % 50) * 1.5f + (i % 10 == 9 ? -1.0f : 0.0f);
        o->setLocalPosition({x, static_cast<float>(i / 50) * 1.5f, 0});
        o->add<BoxCollider>().isTrigger = i % 2 == 0;
        if (i % 2 == 1) o->add<Body>();
    }
    engine.addRoot(std::move(root));
    engine.step(0.02f);
    for (auto _ : state)
        engine.step(0.02f); // one physics step a frame
    state.counters["colliders"] = n;
}
BENCHMARK(BM_ContactStep)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// N behaviours, a tenth of them running a routine, destroyed at once.
void BM_TearDown(benchmark::State& state) {
    registerTicker();
    const int n = static_cast<int>(state.range(0));
    std::unique_ptr<Engine> engine;
    for (auto _ : state) {
        state.PauseTiming();
        engine.reset(); // the last round's, untimed
        engine = std::make_unique<Engine>();
        auto root = std::make_unique<SceneObject>("Root");
        for (int i = 0; i < n; ++i)
            root->createChild("t" + std::to_string(i))->add<Ticker>();
        SceneObject* r = engine->addRoot(std::move(root));
        engine->step(1.0f / 60);
        for (std::size_t i = 0; i < r->children().size(); i += 10) {
            auto* t = r->children()[i]->get<Ticker>();
            t->startRoutine(t->idle());
        }
        state.ResumeTiming();
        engine->destroy(r);
        engine->step(1.0f / 60);
    }
    state.counters["components"] = n;
}
BENCHMARK(BM_TearDown)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

// A frame of N objects, each with a per-frame call.
void BM_FrameOfObjects(benchmark::State& state) {
    registerTicker();
    const int n = static_cast<int>(state.range(0));
    Engine engine;
    installView(engine, 1080, 1920);
    auto root = std::make_unique<SceneObject>("Root");
    for (int i = 0; i < n; ++i)
        root->createChild("o" + std::to_string(i))->add<Ticker>();
    engine.addRoot(std::move(root));
    engine.step(1.0f / 60);
    for (auto _ : state)
        engine.step(1.0f / 60);
    state.counters["objects"] = n;
}
BENCHMARK(BM_FrameOfObjects)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// A store of N keys: one key changed and the whole store written on the
// frame (the writer thread's share of the work; store_bench has the frame's).
void BM_StoreOfKeys(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "growth-bench-XXXXXX").string();
    if (::mkdtemp(dir.data()) == nullptr) {
        state.SkipWithError("could not make a scratch directory");
        return;
    }
    const int n = static_cast<int>(state.range(0));
    {
        KeyValueStore store(StoreWrites::Inline);
        store.open(dir + "/prefs.json");
        for (int i = 0; i < n; ++i)
            store.setInt("key_" + std::to_string(i), i);
        int v = 0;
        for (auto _ : state) {
            store.setInt("key_0", ++v);
            if (!store.saveIfChanged()) {
                state.SkipWithError("save failed");
                break;
            }
        }
    }
    state.counters["keys"] = n;
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}
BENCHMARK(BM_StoreOfKeys)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
