/*
 * Resets one game manager flag and loads the main scene.
 */
#include "core/scene_flow/home_btn.hpp"

#include "core/game_menager.hpp"
#include "core/scene_flow/scene_names.hpp"
#include "platform/core/engine.hpp"

namespace game {

void HomeBtn::GoToMainScene() {
    // Cleared before the load, so the main scene finds it false when it starts.
    if (GameMenager::instance) GameMenager::instance->MainSceneAlreadyLoadedOnce = false;
    engine().loadScene(scenes::MainScene);
}

void HomeBtn::describe(platform::ClassBuilder<HomeBtn>& c) {
    c.op("GoToMainScene", &HomeBtn::GoToMainScene);
}

} // namespace game
