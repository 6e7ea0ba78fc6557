/*
 * Chooses the next scene twice: at start, to tell the engine what to expect, and a second later,
 * when the routine loads it. Both choices read the game manager's recorded index and the static
 * main-scene flag, so the two sets of conditions have to change together. Without a game manager
 * nothing is loaded, but the flag is cleared all the same.
 */
#include "core/scene_flow/transition_scene_controller.hpp"

#include "core/game_menager.hpp"
#include "core/global_variables.hpp"
#include "core/scene_flow/scene_names.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"

#include <string>

namespace game {

namespace {
constexpr float kBehindCurtainSeconds = 1;
}

void TransitionSceneController::start() {
    GameMenager::isgameing = false;
    // The scene behind the curtain gets ready during its second.
    if (GameMenager* gm = GameMenager::instance.get())
        engine().expectScene(gm->indexOfScene == scenes::deliveryIndex || GlobalVariables::mainSceneToBeLoaded
                                 ? engine().buildIndexOf(scenes::MainScene)
                             : gm->indexOfScene == scenes::lastStationIndex ? 1
                                                                             : gm->indexOfScene + 1);
    startRoutine(&TransitionSceneController::LoadNextLevel);
}

platform::Routine TransitionSceneController::LoadNextLevel() {
    co_await platform::seconds(kBehindCurtainSeconds);
    // Fetched again after the wait, because a pointer kept from start() could have gone stale.
    GameMenager* gm = GameMenager::instance.get();
    if (gm) {
        if (gm->indexOfScene == scenes::deliveryIndex || GlobalVariables::mainSceneToBeLoaded) {
            if (GlobalVariables::mainSceneToBeLoaded) {
                // Reset only when the flag asked for the main scene; a plain return from the
                // delivery scene leaves it as it was.
                gm->MainSceneAlreadyLoadedOnce = false;
                platform::Log::line("----------" + std::to_string(gm->indexOfScene));
            }
            engine().loadScene(scenes::MainScene);
        } else {
            // Coming from the bake station this way is a detour: start over
            // from the splash.
            if (gm->indexOfScene == scenes::lastStationIndex) gm->indexOfScene = 0;
            // From the last station the index is now 0, so this loads build index 1, the one
            // start() announced.
            engine().loadScene(gm->indexOfScene + 1);
            platform::Log::line("----------" + std::to_string(gm->indexOfScene));
        }
    }
    // Cleared after the branches above have read it, so one request serves one transition.
    GlobalVariables::mainSceneToBeLoaded = false;
}

void TransitionSceneController::describe(platform::ClassBuilder<TransitionSceneController>& c) {
    c.routine("LoadNextLevel", &TransitionSceneController::LoadNextLevel);
}

} // namespace game
