/*
 * Rebuilds the finished pizza once, at start, from the record in the game manager. The order
 * matters: the dough is dressed first and gives the sauce layer, the pieces are put on that layer,
 * and the bake comes last because it changes the restored eggs.
 */
#include "front/delivered_pizza_look.hpp"

#include "core/catalogues.hpp"
#include "core/game_menager.hpp"
#include "core/pizza_display.hpp"
#include "core/pizza_pieces.hpp"
#include "platform/render/image.hpp"
#include "platform/render/raw_image.hpp"

namespace game {

using platform::SceneObject;

void DeliveredPizzaLook::start() {
    GameMenager* gm = GameMenager::instance.get();
    SceneObject* dough = object().child(1);
    // Shapes{} is the value for no shape made. Returning here also keeps it from bake, which
    // subtracts 1 from the shape.
    if (!gm || !dough || !gm->ShapeMask || gm->pizza.shape == Shapes{}) return;
    SceneObject* sauce = dressPizzaDisplay(*dough, *gm);
    dough->setActive(true);
    if (!sauce) return;
    // The layer's object carries the pieces, so it shows even unsauced.
    sauce->setActive(true);
    // Only the layer's own image is switched off when there is no sauce or no painted texture.
    if (auto* raw = sauce->get<platform::RawImage>())
        raw->setEnabled(gm->pizza.putSauceOnPizza && gm->textura);
    const std::vector<SceneObject*> eggs = restoreToppingsAndCheeses(engine(), *sauce, gm->pizza, piece);
    restoreSeasonings(engine(), *sauce, gm->pizza, gm->seasonings.get(), piece);
    bake(*dough, gm->pizza, eggs);
}

void DeliveredPizzaLook::bake(SceneObject& dough, const Pizza& pizza, const std::vector<SceneObject*>& eggs) {
    const bool light = pizza.bakedOption == BakedOption::light, hard = pizza.bakedOption == BakedOption::hard;
    if (!light && !hard) return;
    // The lists start with the first real shape, so shape value 1 uses picture 0.
    const auto index = static_cast<std::size_t>(pizza.shape) - 1;
    const std::vector<SpriteRef>& pictures = hard ? shapesMoreBaked : shapesBaked;
    // A list too short for the shape leaves the dough unbaked, but the eggs still change.
    if (index < pictures.size())
        bakePizzaDisplay(dough, pictures[index], hard ? MoreBaked : afterBake, nullptr);
    for (SceneObject* egg : eggs)
        if (auto* img = egg->get<platform::Image>(); img && bakedEggSprite) img->sprite = bakedEggSprite;
}

void DeliveredPizzaLook::describe(platform::ClassBuilder<DeliveredPizzaLook>& c) {
    c.field("piece", &DeliveredPizzaLook::piece)
        .field("shapesBaked", &DeliveredPizzaLook::shapesBaked)
        .field("shapesMoreBaked", &DeliveredPizzaLook::shapesMoreBaked)
        .field("afterBake", &DeliveredPizzaLook::afterBake)
        .field("MoreBaked", &DeliveredPizzaLook::MoreBaked)
        .field("bakedEggSprite", &DeliveredPizzaLook::bakedEggSprite);
}

} // namespace game
