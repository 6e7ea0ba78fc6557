// Arrows beside a category's scroll view. They keep their scroll view (the
// one on their own object) and where it stood; the arrows themselves are
// left without effect, since the finger scrolls the menu.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/input/button.hpp"
#include "platform/input/scroll_view.hpp"

namespace game {

class ScrollRectButtons1 : public platform::Behaviour {
public:
    platform::Ref<platform::Button> buttonRight;
    platform::Ref<platform::Button> buttonLeft;
    float speed = 1;
    float step = 0.1f;
    platform::Ref<platform::ScrollView> target;
    platform::Vec3 startPos{};

    void start() override;
    void left() {}
    void right() {}

    static void describe(platform::ClassBuilder<ScrollRectButtons1>& c);
};

} // namespace game
