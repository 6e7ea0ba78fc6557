// The menu manager's start, back key and pop-ups; the scene changes are in
// menu_manager_scenes.cpp.
#include "core/menus/menu_manager.hpp"

#include "ads/ad_manager.hpp"
#include "core/menus/menu.hpp"
#include "core/menus/rate.hpp"
#include "core/scene_flow/scene_names.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/render/text.hpp"
#include "platform/store/key_value_store.hpp"

#include <string>

namespace game {

using platform::Log;
using platform::Ref;
using platform::SceneObject;

namespace {

constexpr float kHidePopUpSeconds = 1.2f; // the close animation plays meanwhile
constexpr float kBackKeyBlockSeconds = 1.5f;
constexpr int kStartsBeforeAskingToRate = 6;
// Compared with an object's name, not used as a path; the entry in disabledObjects must carry
// exactly this name.
constexpr std::string_view kExitPopUp = "exitpopup";
constexpr std::string_view kPopUps = "Canvas/PopUps";
// These paths leave out "Canvas" because resolve searches below the manager's own object first.
constexpr std::string_view kMessagePopUp = "PopUps/PopUpMessage";
constexpr std::string_view kMessageTitle = "PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader";
constexpr std::string_view kMessageText =
    "PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage";
constexpr std::string_view kBackToHomePopUp = "PopUps/PopUpBackToHome";
constexpr std::string_view kRatePopUp = "PopUps/PopUpRate";
constexpr std::string_view kPromotionPopUp = "PopUps/PopUpInterstitial";
// Rate writes its answer under this same key, so the two constants must stay equal or the pop-up
// would ask again after an answer.
constexpr const char* kAlreadyRatedKey = "alreadyRated";
constexpr const char* kAppStartedKey = "appStartedNumber";

} // namespace

// Looked up afresh on each call, so no pointer is kept across a scene change. Null if there is no
// "Canvas" or it carries no manager; callers must check.
MenuManager* MenuManager::ofScene(platform::Engine& engine) {
    SceneObject* canvas = engine.find("Canvas");
    return canvas ? canvas->get<MenuManager>() : nullptr;
}

SceneObject* MenuManager::resolve(std::string_view path) const {
    // An empty path means no object was meant, so it gives null without the warning.
    if (path.empty()) return nullptr;
    if (SceneObject* below = object().find(path)) return below;
    if (SceneObject* anywhere = engine().find(path)) return anywhere;
    Log::warning("MenuManager on " + object().path() + ": no object at '" + std::string(path) + "'");
    return nullptr;
}

void MenuManager::start() {
    const bool mainScene = engine().activeSceneName() == scenes::MainScene;
    if (mainScene) {
        crossPromotionInterstitial = resolve(kPromotionPopUp);
        ratePopUp = resolve(kRatePopUp);
    }
    // Hiding comes before the starts are counted: counting may open the rating pop-up, and hiding
    // afterwards would close it again if the list holds it.
    for (auto& o : disabledObjects)
        if (o) o->setActive(false);
    if (!mainScene) return;
    if (auto* store = engine().service<platform::KeyValueStore>()) countAppStarts(*store);
}

// Loads the class-wide rating values from the store and decides whether to ask. Any stored answer
// other than 0 ends it before the start count is read. With a stored count of 5 nothing is shown;
// with 6 the stored count goes back to 0 and the rating pop-up opens.
void MenuManager::countAppStarts(platform::KeyValueStore& store) {
    Rate::alreadyRated = store.getInt(kAlreadyRatedKey, 0);
    if (Rate::alreadyRated != 0) return;
    Rate::appStartedNumber = store.getInt(kAppStartedKey, 0);
    Log::line("appStartedNumber " + std::to_string(Rate::appStartedNumber));
    if (Rate::appStartedNumber < kStartsBeforeAskingToRate) return;
    // The reset is saved before the pop-up opens, so the count begins anew even if the game is
    // closed without an answer.
    store.setInt(kAppStartedKey, 0);
    store.save();
    ShowPopUpMenu(ratePopUp.get());
}

void MenuManager::update() {
    auto* input = engine().service<platform::Input>();
    // Held down, the key acts again once the last press has been handled (1.5 s).
    if (!input || !input->backKeyHeld()) return;
    // While pressed is set the key is ignored; otherwise a held key would toggle the exit pop-up
    // again on the following updates.
    if (engine().activeSceneName() != scenes::MainScene || pressed) return;
    handleBackKey();
}

// Any open pop-up closes first; with none open the key toggles the exit
// pop-up.
void MenuManager::handleBackKey() {
    Log::line("ESC");
    pressed = true;
    MenuManager* canvasManager = ofScene(engine());
    // Without a manager on "Canvas" this one runs the closing routines itself.
    if (!canvasManager) canvasManager = this;
    if (SceneObject* popUps = engine().find(kPopUps)) {
        // Works on a copy of the child list, so a change to the children during closing cannot
        // upset the loop, and a child destroyed meanwhile reads as null.
        std::vector<Ref<SceneObject>> children;
        for (auto& c : popUps->children())
            children.emplace_back(c.get());
        for (auto& c : children) {
            // The exit pop-up is passed over here because the toggle below handles it. If it is
            // open together with another pop-up, this press closes the other one and leaves it
            // open.
            if (!c || !c->activeSelf() || c->name() == kExitPopUp) continue;
            // Set for each open pop-up found, and the loop goes on, so one press closes all of
            // them. The flag then keeps the same press from reaching the exit pop-up.
            popupactivated = true;
            canvasManager->ClosePopUpMenu(c.get());
            Log::line("ESC pop");
        }
    }
    if (!popupactivated) {
        // The exit pop-up is found by name in disabledObjects, so it has to be listed there for
        // the key to open it.
        for (auto& o : disabledObjects) {
            if (!o || o->name() != kExitPopUp) continue;
            if (o->activeSelf()) {
                ClosePopUpMenu(o.get());
            } else {
                ShowPopUpMenu(o.get());
                Log::line("ESC ESC");
            }
        }
    }
    // Each handled press must start this routine, since it is what clears pressed and lets the key
    // work again.
    startRoutine(&MenuManager::waitForBackKey);
}

platform::Routine MenuManager::waitForBackKey() {
    co_await platform::seconds(kBackKeyBlockSeconds);
    // Both flags are cleared together: if popupactivated stayed true, the next press could not
    // reach the exit pop-up.
    popupactivated = false;
    pressed = false;
}

// --- menus and pop-ups ---

void MenuManager::ShowPopUpMenu(SceneObject* menu) {
    if (!menu) return;
    // The object is activated before its flag is set, so the opening animation plays on a shown
    // object. An object without a Menu is still shown, but currentPopUpMenu then becomes null.
    menu->setActive(true);
    Menu* m = menu->get<Menu>();
    currentPopUpMenu = m;
    if (m) m->IsOpen(true);
}

void MenuManager::ClosePopUpMenu(SceneObject* menu) {
    // Returns at once while the routine does the rest. The object goes in as a Ref because the
    // routine outlives this call and a plain pointer could dangle during the wait.
    if (menu) startRoutine(&MenuManager::HidePopUp, Ref<SceneObject>(menu));
}

platform::Routine MenuManager::HidePopUp(Ref<SceneObject> menu) {
    if (!menu) co_return;
    if (Menu* m = menu->get<Menu>()) m->IsOpen(false);
    co_await platform::seconds(kHidePopUpSeconds);
    // Checked again because the object may have been destroyed during the wait. An object without
    // a Menu has no flag to clear and just disappears after the delay.
    if (menu) menu->setActive(false);
}

// Not a coroutine itself: the path is resolved as soon as this is called, and the routine of
// HidePopUp is handed back. An unknown path gives an empty Ref, on which that routine ends at
// once.
platform::Routine MenuManager::HidePopUpAt(std::string path) {
    return HidePopUp(Ref<SceneObject>(resolve(path)));
}

void MenuManager::ClosePopUpAndNextLvl(SceneObject* menu) {
    ClosePopUpMenu(menu);
}

void MenuManager::ClosePopUpA(SceneObject* g) {
    if (g) g->setActive(false);
}

// Switches from the current menu to another. The old one only has its flag cleared and its object
// stays active, so its closing animation can play. Null closes the current menu and opens none,
// leaving currentMenu as it was.
void MenuManager::ShowMenu(SceneObject* menu) {
    if (currentMenu) currentMenu->IsOpen(false);
    if (!menu) return;
    menu->setActive(true);
    Menu* m = menu->get<Menu>();
    currentMenu = m;
    if (m) m->IsOpen(true);
}

// Unlike ClosePopUpMenu this does not wait for an animation: the flag is cleared while the object
// is still active, then the object is hidden in the same call.
void MenuManager::CloseMenu(SceneObject* menu) {
    if (!menu) return;
    if (Menu* m = menu->get<Menu>()) m->IsOpen(false);
    menu->setActive(false);
}

void MenuManager::EnableObject(SceneObject* obj) {
    if (obj && !obj->activeSelf()) obj->setActive(true);
}

void MenuManager::DisableObject(SceneObject* obj) {
    if (obj && obj->activeSelf()) obj->setActive(false);
}

// --- the message pop-up ---

void MenuManager::setLabel(std::string_view path, const std::string& text) {
    SceneObject* o = resolve(path);
    // A missing object or one without a Text leaves the call without effect; only the missing
    // object is logged, by resolve.
    if (auto* label = o ? o->get<platform::Text>() : nullptr) label->text = text;
}

// Both labels are filled before the pop-up is shown, so it never opens with the previous message.
void MenuManager::ShowPopUpMessage(const std::string& title, const std::string& text) {
    setLabel(kMessageTitle, title);
    setLabel(kMessageText, text);
    ShowPopUpMenu(resolve(kMessagePopUp));
}

// Sets the title without opening anything. Data passes one string per call, so a button calls this
// first and then the message call, which opens the pop-up.
void MenuManager::ShowPopUpMessageTitleText(std::string title) {
    setLabel(kMessageTitle, title);
}

void MenuManager::ShowPopUpMessageCustomMessageText(std::string text) {
    setLabel(kMessageText, text);
    ShowPopUpMenu(resolve(kMessagePopUp));
}

// Dialogs share the message pop-up and its labels, so a dialog replaces the text of a message and
// the other way round.
void MenuManager::ShowPopUpDialog(const std::string& title, const std::string& text) {
    ShowPopUpMessage(title, text);
}

void MenuManager::ShowPopUpDialogTitleText(std::string title) {
    ShowPopUpMessageTitleText(std::move(title));
}

void MenuManager::ShowPopUpDialogCustomMessageText(std::string text) {
    ShowPopUpMessageCustomMessageText(std::move(text));
}

void MenuManager::ShowMessage(std::string message) {
    Log::line(message);
}

void MenuManager::ShowStartInterstitial() {
    // Start looks this pop-up up in the main scene only; where the reference is empty,
    // ShowPopUpMenu ignores the null.
    ShowPopUpMenu(crossPromotionInterstitial.get());
}

void MenuManager::ShowExitInterstitial() {
    ShowPopUpMenu(crossPromotionInterstitial.get());
}

void MenuManager::ShowHomeDialog() {
    if (ADManager::instance) ADManager::instance->insertdelay4 = 1.5f;
    ShowPopUpMenu(resolve(kBackToHomePopUp));
}

void MenuManager::describe(platform::ClassBuilder<MenuManager>& c) {
    c.field("currentMenu", &MenuManager::currentMenu)
        .field("currentPopUpMenu", &MenuManager::currentPopUpMenu)
        .field("disabledObjects", &MenuManager::disabledObjects)
        .field("ratePopUp", &MenuManager::ratePopUp)
        .field("crossPromotionInterstitial", &MenuManager::crossPromotionInterstitial)
        .field("topY", &MenuManager::topY)
        .field("popupactivated", &MenuManager::popupactivated)
        .field("pressed", &MenuManager::pressed);
    // Operations on objects are bound through byPath, which turns the path into an object and
    // skips the call if none is found. So ShowMenu with an unknown path leaves the current menu
    // open, while a null passed in code closes it.
    c.op("ShowPopUpMenu", &MenuManager::byPath<&MenuManager::ShowPopUpMenu>)
        .op("ClosePopUpMenu", &MenuManager::byPath<&MenuManager::ClosePopUpMenu>)
        .op("ClosePopUpAndNextLvl", &MenuManager::byPath<&MenuManager::ClosePopUpAndNextLvl>)
        .op("ClosePopUpA", &MenuManager::byPath<&MenuManager::ClosePopUpA>)
        .op("ShowMenu", &MenuManager::byPath<&MenuManager::ShowMenu>)
        .op("CloseMenu", &MenuManager::byPath<&MenuManager::CloseMenu>)
        .op("EnableObject", &MenuManager::byPath<&MenuManager::EnableObject>)
        .op("DisableObject", &MenuManager::byPath<&MenuManager::DisableObject>)
        .op("ShowPopUpMessageTitleText", &MenuManager::ShowPopUpMessageTitleText)
        .op("ShowPopUpMessageCustomMessageText", &MenuManager::ShowPopUpMessageCustomMessageText)
        .op("ShowPopUpDialogTitleText", &MenuManager::ShowPopUpDialogTitleText)
        .op("ShowPopUpDialogCustomMessageText", &MenuManager::ShowPopUpDialogCustomMessageText)
        .op("ShowMessage", &MenuManager::ShowMessage)
        .op("ShowStartInterstitial", &MenuManager::ShowStartInterstitial)
        .op("ShowExitInterstitial", &MenuManager::ShowExitInterstitial)
        .op("ShowHomeDialog", &MenuManager::ShowHomeDialog)
        .op("GoToNext", &MenuManager::GoToNext)
        .op("GoToNextWithoutInterstitial", &MenuManager::GoToNextWithoutInterstitial)
        .op("LoadNextScene", &MenuManager::LoadNextScene)
        .op("LoadPrevScene", &MenuManager::LoadPrevScene)
        .op("LoadScene", &MenuManager::LoadScene)
        .op("LoadSceneAsync", &MenuManager::LoadSceneAsync)
        .op("ExitDialogBtnYes", &MenuManager::byPath<&MenuManager::ExitDialogBtnYes>)
        .op("EWatchVideo", &MenuManager::byPath<&MenuManager::EWatchVideo>)
        .op("watchVideoYes", &MenuManager::watchVideoYes)
        .op("QuitApp", &MenuManager::QuitApp)
        .op("OpenPrivacyPolicyLink", &MenuManager::OpenPrivacyPolicyLink)
        .op("Next", &MenuManager::Next)
        .op("ReturnBackToScene", &MenuManager::ReturnBackToScene)
        .op("NextBtnWin", &MenuManager::NextBtnWin)
        .op("RestartLevel", &MenuManager::RestartLevel);
    // One name serves two forms: data starts HidePopUp with a path, code with a reference to the
    // object.
    c.routine("HidePopUp", &MenuManager::HidePopUpAt)
        .named("HidePopUp", &MenuManager::HidePopUp)
        .routine("waitForBackKey", &MenuManager::waitForBackKey);
}

} // namespace game
