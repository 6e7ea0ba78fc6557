// Per-frame cost of the engine itself: a scene of 500 objects whose
// behaviours all get per-frame calls, 100 of them running routines, and a
// handful of trigger contacts going on.
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/physics_classes.hpp"
#include "platform/view/view_classes.hpp"

#include <benchmark/benchmark.h>

using namespace platform;

namespace {

struct Spinner : Behaviour {
    float angle = 0;
    void update() override { angle += time().delta(); }
    // Never finishes, so a started routine stays alive for the whole run. The 0.05 s wait spans
    // about three steps of 1/60 s.
    Routine wobble() {
        for (;;) {
            co_await nextFrame();
            object().localRotation += 0.5f;
            co_await seconds(0.05f);
        }
    }
};

void BM_FrameOf500Objects(benchmark::State& state) {
    registerViewClasses();
    registerPhysicsClasses();
    // The registry is global and the library may call this function several times, so the class is
    // added only once.
    if (!ClassRegistry::global().find("BenchSpinner")) ClassRegistry::global().add<Spinner>("BenchSpinner");
    Engine engine;
    installView(engine, 1080, 1920);
    installPhysics(engine);
    auto root = std::make_unique<SceneObject>("Root");
    std::vector<Spinner*> spinners;
    for (int i = 0; i < 500; ++i) {
        SceneObject* o = root->createChild("o" + std::to_string(i));
        // Rows of 25, 0.3 apart: object 30 lands in column 5, row 1, at (1.5, 0.3).
        o->setLocalPosition({static_cast<float>(i % 25) * 0.3f, static_cast<float>(i / 25) * 0.3f, 0});
        spinners.push_back(&o->add<Spinner>());
        if (i < 20) { // ten pairs of overlapping trigger and body
            auto& box = o->add<BoxCollider>();
            box.isTrigger = i % 2 == 0;
            if (i % 2 == 1) o->add<Body>();
        }
    }
    engine.addRoot(std::move(root));
    // An untimed step first, which keeps the new scene's first frame out of the measurement.
    engine.step(1.0f / 60);
    for (int i = 0; i < 100; ++i) spinners[static_cast<std::size_t>(i)]->startRoutine(spinners[static_cast<std::size_t>(i)]->wobble());
    for (auto _ : state) engine.step(1.0f / 60);
    // Reports how many routines the engine still holds after the last step, which shows whether
    // the intended load was really running.
    state.counters["routines"] = static_cast<double>(engine.routines().count());
}
BENCHMARK(BM_FrameOf500Objects)->Unit(benchmark::kMicrosecond);

} // namespace
