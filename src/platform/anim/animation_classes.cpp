/*
 * Makes Animator known to the class registry and gives an engine its controller library and
 * per-frame animation step.
 */
#include "platform/anim/animation_classes.hpp"

#include "platform/anim/animation_library.hpp"
#include "platform/anim/animation_system.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/engine.hpp"

namespace platform {

void registerAnimationClasses() {
    auto& r = ClassRegistry::global();
    if (r.find("Animator")) return;
    r.add<Animator>("Animator");
}

void installAnimation(Engine& engine, std::string animationsFolder) {
    registerAnimationClasses();
    // Asked before setService, because afterwards a library is there and the system would not be
    // added on the first install.
    bool first = engine.service<AnimationLibrary>() == nullptr;
    engine.setService(std::make_shared<AnimationLibrary>(std::move(animationsFolder), &engine));
    if (first) engine.addSystem(std::make_shared<AnimationSystem>());
}

} // namespace platform
