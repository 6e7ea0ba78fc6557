// One shape button of the stretch panel's list.
#pragma once

#include "core/pizza.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"

namespace game {

class ShapeChooseBtn : public platform::Behaviour {
public:
    SpriteRef shapeInMenu;
    SpriteRef shapeDough;
    Shapes shape = Shapes::circle;
    SpriteRef shapeMask;

    void start() override;
    void SetShape();
    void playSound();

    static void describe(platform::ClassBuilder<ShapeChooseBtn>& c);
};

} // namespace game
