/*
 * Turns a press on a dough button into the dough of both the station and the pizza. All holders
 * share one object through the shared pointer. Without a dough controller on the main camera the
 * press changes nothing, the pizza included.
 */
#include "stations/dough/dough_choose_btn.hpp"

#include "core/catalogue_codecs.hpp"
#include "core/game_menager.hpp"
#include "sound/sound_manager.hpp"
#include "stations/dough/dough_scene_controller.hpp"

namespace game {

void DoughChooseBtn::ChooseDoughType() {
    auto* controller = DoughSceneController::of(engine());
    if (!controller) return;
    controller->choosenDough = dough;
    controller->chooseDough(dough);
    if (GameMenager::instance) GameMenager::instance->pizza.dough = dough;
}

void DoughChooseBtn::playSound() {
    if (SoundManager::instance) SoundManager::instance->Play_ButtonClick();
}

void DoughChooseBtn::describe(platform::ClassBuilder<DoughChooseBtn>& c) {
    c.field("dough", &DoughChooseBtn::dough)
        .op("ChooseDoughType", &DoughChooseBtn::ChooseDoughType)
        .op("playSound", &DoughChooseBtn::playSound);
}

} // namespace game
