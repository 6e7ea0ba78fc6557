/*
 * Shows one shape in the menu and, when SetShape runs, hands its dough picture, shape and mask to
 * the stretch panel, which it finds through the dough controller.
 */
#include "stations/dough/shape_choose_btn.hpp"

#include "platform/render/image.hpp"
#include "sound/sound_manager.hpp"
#include "stations/dough/dough_scene_controller.hpp"
#include "stations/dough/stretch_dought.hpp"

namespace game {

void ShapeChooseBtn::start() {
    // Read once, so shapeInMenu has to be set before start.
    if (auto* img = object().get<platform::Image>()) img->sprite = shapeInMenu;
}

void ShapeChooseBtn::SetShape() {
    auto* c = DoughSceneController::of(engine());
    // Without a controller or a stretch panel the choice is ignored.
    if (auto* s = c ? c->stretch() : nullptr) s->ChooseShape(shapeDough, shape, shapeMask);
}

void ShapeChooseBtn::playSound() {
    if (SoundManager::instance) SoundManager::instance->Play_ButtonClick();
}

void ShapeChooseBtn::describe(platform::ClassBuilder<ShapeChooseBtn>& c) {
    c.field("shapeInMenu", &ShapeChooseBtn::shapeInMenu)
        .field("shapeDough", &ShapeChooseBtn::shapeDough)
        .field("shape", &ShapeChooseBtn::shape)
        .field("shapeMask", &ShapeChooseBtn::shapeMask)
        .op("SetShape", &ShapeChooseBtn::SetShape)
        .op("playSound", &ShapeChooseBtn::playSound);
}

} // namespace game
