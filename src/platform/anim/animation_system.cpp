#include "platform/anim/animation_system.hpp"

#include "platform/anim/animator.hpp"
#include "platform/core/engine.hpp"

#include <vector>

namespace platform {

void AnimationSystem::afterUpdate(Engine& engine) {
    float delta = engine.time().delta();
    if (delta <= 0) return;
    // Listed first: events may create or destroy objects while we go.
    std::vector<Ref<Animator>> animators;
    engine.forEachOf<Animator>([&](Animator& a) {
        if (a.isActiveAndEnabled()) animators.emplace_back(&a);
    });
    for (auto& ref : animators)
        if (Animator* a = ref.get(); a && a->isActiveAndEnabled()) a->advance(delta);
}

} // namespace platform
