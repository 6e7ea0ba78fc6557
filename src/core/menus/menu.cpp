/*
 * Keeps a menu's open state in its animator rather than in a field, so reading and setting it both
 * go through the same flag. Calls from a pop-up's own buttons look up the scene's menu manager
 * each time and hand it this object; with no manager in the scene they do nothing.
 */
#include "core/menus/menu.hpp"

#include "core/menus/menu_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/engine.hpp"

namespace game {

namespace {
constexpr const char* kOpenFlag = "IsOpen";
}

void Menu::awake() {
    _animtor = object().get<platform::Animator>();
    if (auto& r = object().rect) {
        // Both offsets zero: the rectangle is exactly its anchors' area.
        r->anchoredPosition = {0, 0};
        r->sizeDelta = {0, 0};
    }
}

platform::Animator* Menu::animator() const {
    // A menu that was never shown has not been created yet.
    return _animtor ? _animtor.get() : object().get<platform::Animator>();
}

// Without an animator the menu counts as closed, and setting the flag has no effect.
bool Menu::IsOpen() const {
    const platform::Animator* a = animator();
    return a && a->getBool(kOpenFlag);
}

void Menu::IsOpen(bool open) {
    if (platform::Animator* a = animator()) a->setBool(kOpenFlag, open);
}

void Menu::ResetObject() {
    object().setActive(false);
}

void Menu::DisableObject(std::string gameObjectName) {
    platform::SceneObject* o = engine().find(gameObjectName);
    if (o && o->activeSelf()) o->setActive(false);
}

void Menu::ClosePopUp() {
    if (MenuManager* m = MenuManager::ofScene(engine())) m->ClosePopUpMenu(&object());
}

void Menu::QuitGame() {
    // ExitDialogBtnYes only starts the closing routine and returns, so the quit is requested at
    // once, not after the 1.2 s hide delay.
    if (MenuManager* m = MenuManager::ofScene(engine())) {
        m->ExitDialogBtnYes(&object());
        m->QuitApp();
    }
}

void Menu::describe(platform::ClassBuilder<Menu>& c) {
    c.field("_animtor", &Menu::_animtor);
    c.op("ResetObject", &Menu::ResetObject)
        .op("DisableObject", &Menu::DisableObject)
        .op("ClosePopUp", &Menu::ClosePopUp)
        .op("QuitGame", &Menu::QuitGame)
        .shown("IsOpen", [](const Menu& m) { return m.IsOpen(); });
}

} // namespace game
