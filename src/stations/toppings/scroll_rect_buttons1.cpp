/*
 * Falls back to the scroll view on the component's own object when no target is set, and records
 * where that object stood at start. The fields and both arrow operations are published by name.
 */
#include "stations/toppings/scroll_rect_buttons1.hpp"

namespace game {

void ScrollRectButtons1::start() {
    // A target that is already set wins; the lookup only fills an empty one.
    if (!target) target = platform::Ref<platform::ScrollView>(object().get<platform::ScrollView>());
    startPos = object().position();
}

void ScrollRectButtons1::describe(platform::ClassBuilder<ScrollRectButtons1>& c) {
    c.field("buttonRight", &ScrollRectButtons1::buttonRight)
        .field("buttonLeft", &ScrollRectButtons1::buttonLeft)
        .field("speed", &ScrollRectButtons1::speed)
        .field("step", &ScrollRectButtons1::step)
        .field("target", &ScrollRectButtons1::target)
        .field("startPos", &ScrollRectButtons1::startPos)
        .op("left", &ScrollRectButtons1::left)
        .op("right", &ScrollRectButtons1::right);
}

} // namespace game
