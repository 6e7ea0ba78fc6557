/*
 * Finds the curtain afresh on each call, so no pointer outlives a scene change.
 */
#include "core/scene_flow/curtain.hpp"

#include "core/scene_flow/scene_names.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/engine.hpp"

namespace game {

bool playCurtain(platform::Engine& engine, std::string_view state) {
    platform::SceneObject* holder = engine.find(scenes::curtainPath);
    // A missing holder and a missing animator end alike, in false.
    platform::Animator* animator = holder ? holder->get<platform::Animator>() : nullptr;
    if (!animator) return false;
    animator->play(state);
    return true;
}

} // namespace game
