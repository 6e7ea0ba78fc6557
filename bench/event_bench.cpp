// The cost of raising an event as a physics-step handler would: two data
// bindings (one operation with an argument, one without) and two code
// listeners. "allocs" counts heap allocations per invoke; it stays at zero
// once the bindings are resolved.
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/event.hpp"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>

namespace {

std::atomic<long> gAllocations{0};

} // namespace

// For the other benchmarks that count allocations.
long benchAllocationCount() {
    return gAllocations.load();
}

// Counted for the whole program; the other benchmarks only pay an
// increment per allocation. The compiler cannot see that this new and
// delete are a pair once it inlines them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace platform;

namespace {

struct Gauge : Behaviour {
    int hits = 0;
    int total = 0;
    void hit() { ++hits; }
    void add(int n) { total += n; }
    static void describe(ClassBuilder<Gauge>& c) { c.op("Hit", &Gauge::hit).op("Add", &Gauge::add); }
};

EventBinding bindGauge(SceneObject& target, const char* op, std::optional<Value> arg) {
    EventBinding b;
    b.target = target.path();
    b.component = "BenchGauge";
    b.operation = op;
    b.argument = std::move(arg);
    b.targetRef = Ref<SceneObject>(&target);
    return b;
}

void BM_EventInvokeTwoBindingsTwoListeners(benchmark::State& state) {
    if (!ClassRegistry::global().find("BenchGauge")) ClassRegistry::global().add<Gauge>("BenchGauge");
    Engine engine;
    SceneObject* o = engine.addRoot(std::make_unique<SceneObject>("Gauge"));
    Gauge& gauge = o->add<Gauge>();
    Event e;
    e.bindings.push_back(bindGauge(*o, "Hit", std::nullopt));
    e.bindings.push_back(bindGauge(*o, "Add", Value(2)));
    int heard = 0;
    e.addListener(gauge, [&heard] { ++heard; });
    e.addListener(gauge, [&heard] { heard += 2; });
    e.invoke(); // resolves the bindings
    const long before = gAllocations.load();
    for (auto _ : state) {
        e.invoke();
        benchmark::DoNotOptimize(heard);
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(gAllocations.load() - before),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EventInvokeTwoBindingsTwoListeners);

} // namespace
