// The menu manager's scene changes and the buttons of its pop-ups.
#include "core/global_variables.hpp"
#include "core/menus/menu_manager.hpp"
#include "core/scene_flow/curtain.hpp"
#include "core/scene_flow/scene_names.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "sound/sound_manager.hpp"

namespace game {

using platform::Log;

namespace {

// The button sound is optional: a scene without a sound manager stays silent.
void click() {
    if (SoundManager* s = SoundManager::Instance()) s->Play_ButtonClick();
}

} // namespace

void MenuManager::GoToNext() {
    click();
    // The flag is what sets this apart from GoToNextWithoutInterstitial. It is written before the
    // curtain starts, so the choice of scene is already in place.
    GlobalVariables::mainSceneToBeLoaded = false;
    playCurtain(engine(), scenes::curtainShow);
}

void MenuManager::GoToNextWithoutInterstitial() {
    click();
    GlobalVariables::mainSceneToBeLoaded = true;
    playCurtain(engine(), scenes::curtainShow);
}

void MenuManager::LoadNextScene() {
    // The main scene names its successor; elsewhere the order of the build list decides, so from
    // index 3 this loads index 4. Reordering that list changes the flow.
    if (engine().activeSceneName() == scenes::MainScene)
        engine().loadScene(scenes::MakeDough);
    else
        engine().loadScene(engine().activeSceneIndex() + 1);
}

void MenuManager::LoadPrevScene() {
    const std::string& scene = engine().activeSceneName();
    // These two scenes have no way back; from the others the previous build index is loaded.
    if (scene == scenes::MainScene || scene == scenes::DeliveryScene) return;
    engine().loadScene(engine().activeSceneIndex() - 1);
}

void MenuManager::LoadScene(std::string levelName) {
    load(levelName, false);
}

void MenuManager::LoadSceneAsync(std::string levelName) {
    load(levelName, true);
}

// Shared by both ways of loading. An empty name, or one whose build index is negative, is logged
// and the current scene stays.
void MenuManager::load(std::string_view levelName, bool background) {
    if (levelName.empty()) {
        Log::line("Can't load scene: Level name to set");
        return;
    }
    if (engine().buildIndexOf(levelName) < 0) {
        Log::line("Can't load scene: no scene named '" + std::string(levelName) + "' in the build list");
        return;
    }
    if (background)
        engine().loadSceneAsync(levelName);
    else
        engine().loadScene(levelName);
}

void MenuManager::ExitDialogBtnYes(platform::SceneObject* popUp) {
    // Closing goes on in a routine, so the music stops right away, while the pop-up is still
    // playing its animation.
    ClosePopUpMenu(popUp);
    if (SoundManager* s = SoundManager::Instance()) s->Stop_GameplayMusic();
}

void MenuManager::EWatchVideo(platform::SceneObject* popUp) {
    Log::line("WATCH");
    Log::line("Evo ga video");
    ClosePopUpMenu(popUp);
}

void MenuManager::watchVideoYes() {
    Log::line("--------------------");
}

void MenuManager::QuitApp() {
    engine().requestQuit();
}

void MenuManager::OpenPrivacyPolicyLink() {
    click();
    Log::line("-------------");
}

void MenuManager::Next() {
    Log::line("EEEEEEEEEEEEEEEEEEEEEE");
}

} // namespace game
