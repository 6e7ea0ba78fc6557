// The stretch panel's rolling progress: each rolling step cross-fades the
// lump into the rolled dough; a full slider sends the pin home and brings
// the shape list; a chosen shape masks the dough and goes into the pizza.
#pragma once

#include "core/pizza.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"

namespace platform {
class Image;
class Slider;
} // namespace platform

namespace game {

class StretchDought : public platform::Behaviour {
public:
    platform::Ref<platform::SceneObject> Dough;
    platform::Ref<platform::SceneObject> DoughBeforeStretch;
    platform::Ref<platform::SceneObject> rollingPin;
    platform::Ref<platform::Slider> slider;
    platform::Ref<platform::SceneObject> forwardBtn;
    platform::Ref<platform::Image> maskForShape;
    platform::Ref<platform::SceneObject> Tutorial;
    platform::Ref<platform::SceneObject> ScrollShapes;

    void Stretch();
    void ChooseShape(SpriteRef s, Shapes Shape, SpriteRef mask);
    void showScrollAndHideRollingPin();

    static void describe(platform::ClassBuilder<StretchDought>& c);
};

} // namespace game
