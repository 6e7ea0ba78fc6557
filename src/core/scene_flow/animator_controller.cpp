/*
 * Leaves the current scene for the transition scene.
 */
#include "core/scene_flow/animator_controller.hpp"

#include "core/scene_flow/scene_names.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"

namespace game {

void animatorController::GoNextScene() {
    platform::Log::line("-----------------");
    engine().loadScene(scenes::TransitionScene);
}

void animatorController::describe(platform::ClassBuilder<animatorController>& c) {
    // The curtain's animation reaches the method by this name, so the two must change together.
    c.op("GoNextScene", &animatorController::GoNextScene);
}

} // namespace game
