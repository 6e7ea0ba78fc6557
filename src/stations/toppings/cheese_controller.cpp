/*
 * Links one cheese button to the scene controller found on the main camera. A tap either passes
 * the held catalogue pointer over as the current cheese and moves the check mark, or stores the
 * locked cheese in GameMenager and opens the pop-up. The button holds no copy, so changing the
 * lock here changes the shared catalogue entry.
 */
#include "stations/toppings/cheese_controller.hpp"

#include "core/game_menager.hpp"
#include "kit/tutorial/cheese_tutorial.hpp"
#include "platform/render/image.hpp"
#include "sound/sound_manager.hpp"
#include "stations/toppings/cheese_topping_scene_controller.hpp"

namespace game {

void CheeseController::start() {
    if (cheese) cheese->video_unlocked = false;
}

void CheeseController::SetCurrentCheese() {
    if (SoundManager::instance) SoundManager::instance->Play_ButtonClick();
    auto* scene = CheeseToppingSceneController::of(engine());
    if (!cheese || !scene) return;
    // Despite its name, video_unlocked being true means the cheese is still locked; the early
    // return leaves the previous choice and its check mark in place.
    if (cheese->video_unlocked) {
        if (auto& gm = GameMenager::instance) {
            gm->currentCheeseToUnlock = cheese;
            gm->type = UnlockType::cheese;
            gm->toUnlockIfCheeseOrSeasoning = platform::Ref<platform::SceneObject>(&object());
        }
        scene->offerVideo();
        return;
    }
    scene->currentCheese = cheese;
    scene->markChosen(object());
    if (auto* hint = scene->cheeseHint()) {
        if (auto* img = hint->object().get<platform::Image>()) img->setEnabled(false);
        if (hint->object().activeInHierarchy()) hint->counter = 0;
    }
}

void CheeseController::describe(platform::ClassBuilder<CheeseController>& c) {
    c.shown("cheese", [](const CheeseController& b) {
         return b.cheese ? platform::Value(b.cheese->name) : platform::Value(nullptr);
     }).op("SetCurrentCheese", &CheeseController::SetCurrentCheese);
}

} // namespace game
