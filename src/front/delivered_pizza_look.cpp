#include "front/delivered_pizza_look.hpp"

#include "core/game_menager.hpp"
#include "core/pizza_display.hpp"

namespace game {

void DeliveredPizzaLook::start() {
    GameMenager* gm = GameMenager::instance.get();
    platform::SceneObject* dough = object().child(1);
    if (!gm || !dough || !gm->ShapeMask || gm->pizza.shape == Shapes{}) return;
    platform::SceneObject* sauce = dressPizzaDisplay(*dough, *gm);
    dough->setActive(true);
    if (sauce) sauce->setActive(gm->pizza.putSauceOnPizza && gm->textura);
}

void DeliveredPizzaLook::describe(platform::ClassBuilder<DeliveredPizzaLook>&) {}

} // namespace game
