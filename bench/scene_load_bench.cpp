// Scene load time: a generated scene of 100, 500 and 2000 objects read from
// its JSON file and put into an engine (so the objects wake), as a
// build-list load does; tools/run-benchmarks.sh reports the growth.
// Pictures belong to another module and are left out; the objects carry
// references, lists and event bindings so the fix-ups are part of the cost.
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/event.hpp"
#include "platform/data/scene_loader.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace platform;
namespace fs = std::filesystem;

namespace {

// The keys named in describe() are the ones thing() writes into the JSON, so a field renamed on
// one side must be renamed on the other.
struct LoadThing : Behaviour {
    int count = 0;
    float speed = 0;
    std::string label;
    Vec3 offset;
    Color tint;
    std::vector<int> steps;
    Ref<SceneObject> buddy;
    Event onTap;
    void poke() { ++count; }
    static void describe(ClassBuilder<LoadThing>& c) {
        c.field("count", &LoadThing::count)
            .field("speed", &LoadThing::speed)
            .field("label", &LoadThing::label)
            .field("offset", &LoadThing::offset)
            .field("tint", &LoadThing::tint)
            .field("steps", &LoadThing::steps)
            .field("buddy", &LoadThing::buddy)
            .field("onTap", &LoadThing::onTap)
            .op("Poke", &LoadThing::poke);
    }
};

// Holds a list of references where LoadThing holds a single one. Only items carry it, so a row of
// 20 objects has 20 LoadThings and 19 LoadWeights.
struct LoadWeight : Component {
    bool on = false;
    float weight = 0;
    std::vector<Ref<SceneObject>> near;
    static void describe(ClassBuilder<LoadWeight>& c) {
        c.field("on", &LoadWeight::on).field("weight", &LoadWeight::weight).field("near", &LoadWeight::near);
    }
};

constexpr int kItemsPerRow = 19; // a row and its items: 20 objects

// Both buddy and row are object paths that start at a root, such as Row0/Item1 and Row0. The tap
// is bound to poke() on the row's own LoadThing.
Value thing(int i, const std::string& buddy, const std::string& row) {
    return {
        {"type", "BenchLoadThing"},
        {"count", i},
        {"speed", i * 0.5},
        {"label", "item " + std::to_string(i)},
        {"offset", {i, -i, 0}},
        {"tint", "#ffcc00"},
        {"steps", {1, 2, 3, 4}},
        {"buddy", buddy},
        {"onTap", Value::array({{{"target", row}, {"component", "BenchLoadThing"}, {"operation", "Poke"}}})}};
}

Value weight(const std::string& row, const std::string& other) {
    return {{"type", "BenchLoadWeight"}, {"on", true}, {"weight", 2.5}, {"near", {row, other}}};
}

// Each row is a root object with 19 children, so 5 rows give 5 x 20 = 100 objects.
Value generatedScene(int rows) {
    Value objects = Value::array();
    for (int r = 0; r < rows; ++r) {
        const std::string row = "Row" + std::to_string(r);
        Value children = Value::array();
        for (int i = 0; i < kItemsPerRow; ++i) {
            // The remainder wraps the last item back to the first: item 18 gives 19 % 19 = 0, so
            // the path always names an item of the same row. Items 0 to 17 point at one that comes
            // later in the file.
            const std::string next = row + "/Item" + std::to_string((i + 1) % kItemsPerRow);
            children.push_back({{"name", "Item" + std::to_string(i)},
                                {"position", {i * 0.3, r * 0.3, 0}},
                                {"rotation", i * 10},
                                {"components", {thing(i, next, row), weight(row, next)}}});
        }
        objects.push_back({{"name", row},
                           {"position", {0, r, 0}},
                           {"components", {thing(r, row + "/Item0", row)}},
                           {"children", children}});
    }
    return {{"objects", objects}};
}

void BM_LoadScene(benchmark::State& state) {
    auto& registry = ClassRegistry::global();
    // Google Benchmark calls this function more than once, for each size and while it settles the
    // iteration count, but the registry is global, so the classes are added on the first call
    // only.
    if (!registry.find("BenchLoadThing")) {
        registry.add<LoadThing>("BenchLoadThing");
        registry.add<LoadWeight>("BenchLoadWeight");
    }
    const fs::path dir = fs::temp_directory_path() / ("pizza-scene-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes");
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // loader reads it.
    std::ofstream(dir / "scenes/Bench.json")
        << generatedScene(static_cast<int>(state.range(0)) / (kItemsPerRow + 1)).dump(2);
    const SceneLoader loader{DataFolder(dir.string())};

    std::unique_ptr<Engine> engine;
    std::size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine.reset(); // the old scene's teardown is not what is measured
        engine = std::make_unique<Engine>();
        state.ResumeTiming();
        auto roots = loader.loadScene(*engine, "scenes/Bench.json");
        for (auto& r : roots)
            engine->addRoot(std::move(r));
        benchmark::DoNotOptimize(engine->roots().data());
    }
    // Counts the scene left by the last iteration, so it must come before the reset below. One
    // level is enough because items have no children: 5 rows of 1 + 19 make 100.
    for (auto& r : engine->roots())
        objects += 1 + r->childCount();
    engine.reset();
    fs::remove_all(dir);
    state.counters["objects"] = static_cast<double>(objects);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(objects));
}
// The sizes are multiples of 20 and give 5, 25 and 100 rows; the integer division would round
// another size down, 110 to 100 objects.
BENCHMARK(BM_LoadScene)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace
