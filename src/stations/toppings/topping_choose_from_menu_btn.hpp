// A button of a category's menu, made from the menu button template:
// chooses its topping, or, while it is locked, offers the video that
// unlocks it. Its first child is the lock badge; its second child's first
// child shows the topping's name.
#pragma once

#include "core/pizza.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"

namespace game {

class ToppingChooseFromMenuBtn : public platform::Behaviour {
public:
    Topping* topping = nullptr; // into the shared catalogue

    // Frees its topping and shows the topping's name on the button.
    void start() override;
    void TakeThisTopping();

    static void describe(platform::ClassBuilder<ToppingChooseFromMenuBtn>& c);
};

} // namespace game
