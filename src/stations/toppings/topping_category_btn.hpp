// A category button of the toppings panel: opens its category's menu and
// quiets the toppings hint.
#pragma once

#include "core/pizza.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/view/pointer.hpp"

namespace game {

class ToppingCategoryBtn : public platform::Behaviour, public platform::PointerHandler {
public:
    Topping_Category* topping_category = nullptr; // the catalogue's own, set by the controller

    void ChangeCategory();
    void stopTutorial();

    std::uint32_t pointerEvents() const override { return platform::PointerClick; }
    // Any tap on a category stops the toppings hint's wait; it is not restarted.
    void onPointerClick(platform::PointerEvent&) override;

    static void describe(platform::ClassBuilder<ToppingCategoryBtn>& c);
};

} // namespace game
