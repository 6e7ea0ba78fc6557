// The menu manager on a scene's "Canvas": opens and closes menus and
// pop-ups with their animations, fills the message pop-up, offers the scene
// changes that buttons are bound to (next station behind the curtain, a
// scene by name or by build index), answers the back key in the main scene
// with the exit pop-up, and at the main scene's start may ask for a rating.
//
// Operations that take a menu or an object take a scene object in code; in
// data they take its path, looked up below "Canvas" first, then scene-wide.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_object.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class KeyValueStore;
}

namespace game {

class Menu;

class MenuManager : public platform::Behaviour {
public:
    platform::Ref<Menu> currentMenu;      // opened last by ShowMenu
    platform::Ref<Menu> currentPopUpMenu; // opened last by ShowPopUpMenu
    // Hidden when the scene starts; in the main scene it holds "exitpopup".
    std::vector<platform::Ref<platform::SceneObject>> disabledObjects;
    platform::Ref<platform::SceneObject> ratePopUp;                  // found at start, main scene only
    platform::Ref<platform::SceneObject> crossPromotionInterstitial; // likewise
    platform::Ref<platform::SceneObject> topY;                       // kept for the data
    bool popupactivated = false; // the back key closed a pop-up in this press
    bool pressed = false;        // a back-key press is being handled (1.5 s)

    // The manager on the loaded scene's "Canvas", if there is one.
    static MenuManager* ofScene(platform::Engine& engine);

    void start() override;
    void update() override;

    // --- menus and pop-ups ---
    void ShowPopUpMenu(platform::SceneObject* menu);
    void ClosePopUpMenu(platform::SceneObject* menu); // closes, hidden 1.2 s later
    void ClosePopUpAndNextLvl(platform::SceneObject* menu);
    void ClosePopUpA(platform::SceneObject* g); // hidden at once
    void ShowMenu(platform::SceneObject* menu);
    void CloseMenu(platform::SceneObject* menu);
    void EnableObject(platform::SceneObject* obj);
    void DisableObject(platform::SceneObject* obj);

    // --- the message pop-up ---
    void ShowPopUpMessage(const std::string& title, const std::string& text);
    void ShowPopUpMessageTitleText(std::string title);
    void ShowPopUpMessageCustomMessageText(std::string text);
    void ShowPopUpDialog(const std::string& title, const std::string& text);
    void ShowPopUpDialogTitleText(std::string title);
    void ShowPopUpDialogCustomMessageText(std::string text);
    void ShowMessage(std::string message);

    void ShowStartInterstitial();
    void ShowExitInterstitial();
    void ShowHomeDialog();

    // --- scene changes ---
    void GoToNext();                    // the curtain, then the next build index
    void GoToNextWithoutInterstitial(); // the curtain, then the main scene
    void LoadNextScene();
    void LoadPrevScene();
    void LoadScene(std::string levelName);
    void LoadSceneAsync(std::string levelName);

    // --- buttons of the pop-ups ---
    void ExitDialogBtnYes(platform::SceneObject* popUp);
    void EWatchVideo(platform::SceneObject* popUp);
    void watchVideoYes();
    void QuitApp();
    void OpenPrivacyPolicyLink();
    void Next();
    void ReturnBackToScene() {}
    void NextBtnWin() {}
    void RestartLevel() {}

    static void describe(platform::ClassBuilder<MenuManager>& c);

private:
    platform::Routine HidePopUp(platform::Ref<platform::SceneObject> menu);
    platform::Routine HidePopUpAt(std::string path); // the same, started by name from data
    platform::Routine waitForBackKey();

    void handleBackKey();
    void countAppStarts(platform::KeyValueStore& store);
    void load(std::string_view levelName, bool background);
    void setLabel(std::string_view path, const std::string& text);

    // Below "Canvas" first, then scene-wide; null (with a warning) if none.
    platform::SceneObject* resolve(std::string_view path) const;
    template <void (MenuManager::*Fn)(platform::SceneObject*)>
    void byPath(std::string path) {
        if (platform::SceneObject* o = resolve(path)) (this->*Fn)(o);
    }
};

} // namespace game
