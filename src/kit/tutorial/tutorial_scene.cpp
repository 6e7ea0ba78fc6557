/*
 * Answers by the active scene's name; in the dough scene a missing controller counts as hints
 * switched off.
 */
#include "kit/tutorial/tutorial_scene.hpp"

#include "core/scene_flow/scene_names.hpp"
#include "platform/core/engine.hpp"
#include "stations/dough/dough_scene_controller.hpp"

namespace game {

bool tutorialsEnabledInScene(platform::Engine& engine) {
    if (engine.activeSceneName() == scenes::MakeDough) {
        auto* c = DoughSceneController::of(engine);
        return c && c->tutorialsEnabled;
    }
    return true;
}

} // namespace game
