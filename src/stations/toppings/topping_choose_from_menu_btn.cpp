/*
 * Labels a menu button with its topping and handles the tap on it. A tap plays the click sound,
 * then either records the topping as the one to unlock and offers the video, or makes it the
 * scene's current topping and marks this button as chosen. The controller, sound manager and game
 * manager may each be absent, and the steps that need them are then skipped.
 */
#include "stations/toppings/topping_choose_from_menu_btn.hpp"

#include "core/game_menager.hpp"
#include "kit/tutorial/topping_tutorial.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/text.hpp"
#include "sound/sound_manager.hpp"
#include "stations/toppings/cheese_topping_scene_controller.hpp"

namespace game {

using platform::SceneObject;

namespace {

constexpr std::string_view kToppingsScene = "CheesesAndToppings";

} // namespace

void ToppingChooseFromMenuBtn::start() {
    if (!topping) return;
    // True in this flag sends a tap to the video offer, so clearing it is what makes the topping
    // free to choose.
    topping->video_unlocked = false;
    SceneObject* holder = object().child(1);
    if (SceneObject* label = holder ? holder->child(0) : nullptr)
        if (auto* t = label->get<platform::Text>()) t->text = topping->name;
}

void ToppingChooseFromMenuBtn::TakeThisTopping() {
    auto* scene = CheeseToppingSceneController::of(engine());
    if (engine().activeSceneName() == kToppingsScene && scene)
        if (auto* hint = scene->toppingHint()) hint->stopAll();
    if (SoundManager::instance) SoundManager::instance->Play_ButtonClick();
    if (!topping) return;
    if (topping->video_unlocked) {
        // What to unlock is recorded before the video is offered.
        if (auto& gm = GameMenager::instance) {
            gm->currentToppingToUnlock = topping;
            gm->type = UnlockType::topping;
            gm->toUnlockIfCheeseOrSeasoning = platform::Ref<platform::SceneObject>(&object());
        }
        if (scene) scene->offerVideo();
        return;
    }
    if (!scene) return;
    scene->currentTopping = topping;
    scene->markChosen(object());
}

void ToppingChooseFromMenuBtn::describe(platform::ClassBuilder<ToppingChooseFromMenuBtn>& c) {
    c.shown("topping", [](const ToppingChooseFromMenuBtn& b) {
         return b.topping ? platform::Value(b.topping->name) : platform::Value(nullptr);
     }).op("TakeThisTopping", &ToppingChooseFromMenuBtn::TakeThisTopping);
}

} // namespace game
