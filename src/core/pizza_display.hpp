// The pizza as made so far, wherever a later scene shows it: a shape object
// whose image is the shape picture, its first child clipping with the
// shape's mask, and that child's first child a raw image of the sauce
// layer; the base and the sauce tinted with the dough's colour. Sauce
// painted outside the shape stays in the layer but never shows.
#pragma once

#include "core/pizza.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"

namespace game {

class GameMenager;

// Dresses one shape object from the game manager: the shape picture, the
// mask, the sauce layer (`textura`) and the dough's tint, as far as they
// exist. Returns the raw image's object, if the display has one.
platform::SceneObject* dressPizzaDisplay(platform::SceneObject& shape, const GameMenager& gm);

// The baked look of one shape object: its picture becomes `baked` and its
// raw image is tinted `tint`; an unpainted base shows `bakedBase` in place
// of its layer (none: the layer stays).
void bakePizzaDisplay(platform::SceneObject& shape, const SpriteRef& baked, platform::Color tint,
                      const SpriteRef& bakedBase);

// On an object whose children are the shape objects ("circle", "star",
// "heart", "heptagram"): shows only the one of the pizza's shape, dressed.
class PizzaDisplay : public platform::Behaviour {
public:
    void start() override;

    static void describe(platform::ClassBuilder<PizzaDisplay>& c);
};

} // namespace game
