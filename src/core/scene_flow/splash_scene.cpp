/*
 * Holds the splash for three timed waits, then loads the main scene, while the game manager's
 * setup call is made from start.
 */
#include "core/scene_flow/splash_scene.hpp"

#include "core/game_menager.hpp"
#include "core/scene_flow/scene_names.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/image.hpp"

namespace game {

namespace {
constexpr float kWaitSeconds = 3;
constexpr int kWaits = 3;
} // namespace

void SplashScene::start() {
    // Replaces any value the scene data gave this field, so the main scene is always the one
    // announced and loaded.
    sceneToLoad = std::string(scenes::MainScene);
    engine().expectScene(engine().buildIndexOf(sceneToLoad));
    startRoutine(&SplashScene::LoadNextScene);
    if (GameMenager::instance) GameMenager::instance->InitKeyStoreAndUnlockItems();
}

platform::Routine SplashScene::LoadNextScene() {
    // The count rises before each wait: after waits 1 and 2 the loop goes round, and after the
    // third, 9 seconds in, the scene loads.
    for (int counter = 0;;) {
        ++counter;
        co_await platform::seconds(kWaitSeconds);
        if (counter >= kWaits) {
            engine().loadScene(sceneToLoad);
            co_return;
        }
    }
}

void SplashScene::describe(platform::ClassBuilder<SplashScene>& c) {
    c.field("sceneToLoad", &SplashScene::sceneToLoad)
        .field("appStartedNumber", &SplashScene::appStartedNumber)
        .field("progressBar", &SplashScene::progressBar)
        .field("myProgress", &SplashScene::myProgress)
        .routine("LoadNextScene", &SplashScene::LoadNextScene);
}

} // namespace game
