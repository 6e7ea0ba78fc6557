// Dresses the delivered pizza as it was made: the chosen shape in the
// dough's colour (child 1, as large as the stations' pizza and scaled down,
// so the pieces' recorded positions hold), the painted sauce layer over it,
// clipped to the shape by its first child, every topping, cheese and
// seasoning where it was put, and the bake chosen at the oven. An empty
// plate when no shape was made.
#pragma once

#include "core/pizza.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"

#include <vector>

namespace game {

class DeliveredPizzaLook : public platform::Behaviour {
public:
    TemplateRef piece; // the template of restored toppings and cheeses
    // Baked and well-baked pictures of the shapes, circle first.
    std::vector<SpriteRef> shapesBaked;
    std::vector<SpriteRef> shapesMoreBaked;
    platform::Color afterBake{1, 1, 1, 1};
    platform::Color MoreBaked{1, 1, 1, 1};
    SpriteRef bakedEggSprite;

    void start() override;

    static void describe(platform::ClassBuilder<DeliveredPizzaLook>& c);

private:
    void bake(platform::SceneObject& dough, const Pizza& pizza,
              const std::vector<platform::SceneObject*>& eggs);
};

} // namespace game
