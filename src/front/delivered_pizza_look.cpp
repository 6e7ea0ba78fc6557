#include "front/delivered_pizza_look.hpp"

#include "core/game_menager.hpp"
#include "platform/render/image.hpp"
#include "platform/render/raw_image.hpp"

namespace game {

void DeliveredPizzaLook::start() {
    GameMenager* gm = GameMenager::instance.get();
    platform::SceneObject* dough = object().child(1);
    if (!gm || !dough || !gm->ShapeMask || gm->pizza.shape == Shapes{}) return;
    if (auto* image = dough->get<platform::Image>()) {
        image->sprite = gm->ShapeMask;
        if (gm->pizza.dough) image->color = gm->pizza.dough->color;
    }
    dough->setActive(true);
    platform::SceneObject* sauce = dough->child(0);
    if (!sauce || !gm->pizza.putSauceOnPizza || !gm->textura) return;
    if (auto* raw = sauce->get<platform::RawImage>()) raw->texture = gm->textura;
    sauce->setActive(true);
}

void DeliveredPizzaLook::describe(platform::ClassBuilder<DeliveredPizzaLook>&) {}

} // namespace game
