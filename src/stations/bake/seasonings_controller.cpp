/*
 * Handles a tap on a seasoning button of the shelf. The click sounds first, then the tap either
 * sends a locked seasoning to the unlock pop-up or makes a free one the scene's current seasoning.
 * All lasting results are written to the bake scene's controller or to GameMenager; the button
 * itself changes nothing of its own.
 */
#include "stations/bake/seasonings_controller.hpp"

#include "core/game_menager.hpp"
#include "core/menus/menu_manager.hpp"
#include "kit/tutorial/cheese_tutorial.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/image.hpp"
#include "sound/sound_manager.hpp"
#include "stations/bake/baking_seasoning_scene_controller.hpp"

namespace game {

void SeasoningsController::setCurrentSeasoning() {
    if (SoundManager::instance) SoundManager::instance->Play_ButtonClick();
    auto* scene = Baking_Seasoning_SceneController::of(engine());
    if (!seasoning || !scene) return;
    // The pop-up does not know which button opened it, so the seasoning and the button's object
    // are left in GameMenager first. The return keeps the earlier choice in force.
    if (seasoning->video_locked) {
        if (GameMenager* gm = GameMenager::instance.get()) {
            gm->currentSeasoningToUnlock = seasoning;
            gm->type = UnlockType::seasoning;
            gm->toUnlockIfCheeseOrSeasoning = platform::Ref<platform::SceneObject>(&object());
        }
        if (platform::SceneObject* canvas = engine().find("Canvas"))
            if (auto* menus = canvas->get<MenuManager>()) menus->ShowPopUpMenu(scene->popUpVideo.get());
        return;
    }
    scene->currentSeasoning = seasoning;
    CheeseTutorial* hint = scene->seasoningHint();
    if (hint)
        if (auto* img = hint->object().get<platform::Image>()) img->setEnabled(false);
    // One check mark serves the whole shelf: it moves under the pressed button and takes the
    // position of that button's first child.
    if (platform::SceneObject* check = scene->checkedImage.get()) {
        check->setParent(&object(), true);
        if (platform::SceneObject* mark = object().child(0)) check->setPosition(mark->position());
    }
    if (hint && hint->object().activeInHierarchy()) hint->counter = 0;
}

void SeasoningsController::describe(platform::ClassBuilder<SeasoningsController>& c) {
    // The button's seasoning, by name (null: the shelf is not open yet).
    c.shown("seasoning", [](const SeasoningsController& s) {
        return s.seasoning ? platform::Value(s.seasoning->name) : platform::Value(nullptr);
    });
    c.op("setCurrentSeasoning", &SeasoningsController::setCurrentSeasoning);
}

} // namespace game
