// The drag kit's running effects over a thousand physics steps: two fades
// pulling against each other (so neither ends), a slow fill, and an item
// resting on a target that takes longer than the run. "allocs" is heap
// allocations per step once they run; "baseline" is the same scene's steps
// with nothing running, what the engine itself costs.
#include "kit/drag/item_drag.hpp"
#include "kit/drag/target_condition_finish_after_period_of_time.hpp"
#include "kit/effects/basic_effects_other.hpp"
#include "kit/kit_classes.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/image.hpp"

#include <benchmark/benchmark.h>

#include <memory>

long benchAllocationCount(); // event_bench.cpp counts every operator new

namespace {

using namespace game;
using platform::SceneObject;

constexpr int kSteps = 1000;

struct KitScene {
    platform::Engine engine;
    SceneObject* item = nullptr;
    SceneObject* target = nullptr;

    KitScene() {
        registerKitClasses();
        SceneObject* canvas = engine.addRoot(std::make_unique<SceneObject>("Canvas"));
        item = canvas->createChild("Item");
        item->add<platform::Image>().fillAmount = 0;
        item->add<ItemDrag>();
        item->add<BasicEffects_Other>();
        target = canvas->createChild("Target");
        auto& c = target->add<platform::BoxCollider>();
        c.isTrigger = true;
        target->add<TargetCondition_FinishAfterPeriodOfTime>();
        item->get<ItemDrag>()->targets.emplace_back(&c);
        engine.step(0.02f);
    }

    void startEffects() {
        auto& fx = *item->get<BasicEffects_Other>();
        item->get<platform::Image>()->color.a = 0.5f;
        fx.startRoutine(&BasicEffects_Other::Effect_FadeIn, 0.01f);
        fx.startRoutine(&BasicEffects_Other::Effect_FadeOut, 0.01f);
        fx.startRoutine(&BasicEffects_Other::Effect_FillImage, 0.0001f);
        auto& t = *target->get<TargetCondition_FinishAfterPeriodOfTime>();
        t.effectTriggerEnum = OnTriggerStay;
        t.periodOfTime = 1000;
        platform::Contact contact;
        contact.otherCollider = target->get<platform::BoxCollider>();
        contact.otherObject = target;
        item->get<ItemDrag>()->onTriggerEnter(contact);
        engine.step(0.02f); // past the first wait of each
    }
};

void runSteps(benchmark::State& state, bool effects) {
    platform::Log::setEnabled(false);
    long allocations = 0, steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        KitScene scene;
        if (effects) scene.startEffects();
        const long before = benchAllocationCount();
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i)
            scene.engine.step(0.02f);
        state.PauseTiming();
        allocations += benchAllocationCount() - before;
        steps += kSteps;
        state.ResumeTiming();
    }
    platform::Log::setEnabled(true);
    state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(steps);
    state.counters["steps"] = kSteps;
}

void BM_KitEffectsPerStep(benchmark::State& state) {
    runSteps(state, true);
}
BENCHMARK(BM_KitEffectsPerStep)->Unit(benchmark::kMicrosecond);

void BM_KitEffectsBaselinePerStep(benchmark::State& state) {
    runSteps(state, false);
}
BENCHMARK(BM_KitEffectsBaselinePerStep)->Unit(benchmark::kMicrosecond);

} // namespace
