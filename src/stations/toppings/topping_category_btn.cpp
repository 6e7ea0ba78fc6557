/*
 * Passes a category button's actions on to the station's scene controller, which is looked up
 * through the engine on each call. One operation hands over the button's category, another stops
 * the hint, and a click halts the hint's routines and zeroes its counter. Without a controller or
 * a hint these calls do nothing.
 */
#include "stations/toppings/topping_category_btn.hpp"

#include "kit/tutorial/topping_tutorial.hpp"
#include "platform/core/engine.hpp"
#include "stations/toppings/cheese_topping_scene_controller.hpp"

namespace game {

namespace {

// Turns a missing name into a null value, so a button whose category is not set yet can still be
// shown.
platform::Value nameOr(const std::string* name) {
    return name ? platform::Value(*name) : platform::Value(nullptr);
}

} // namespace

void ToppingCategoryBtn::ChangeCategory() {
    auto* scene = CheeseToppingSceneController::of(engine());
    if (scene && topping_category) scene->ChangeCategory(*topping_category);
}

void ToppingCategoryBtn::stopTutorial() {
    auto* scene = CheeseToppingSceneController::of(engine());
    if (auto* hint = scene ? scene->toppingHint() : nullptr) hint->stopAll();
}

void ToppingCategoryBtn::onPointerClick(platform::PointerEvent&) {
    auto* scene = CheeseToppingSceneController::of(engine());
    if (auto* hint = scene ? scene->toppingHint() : nullptr) {
        hint->stopAllRoutines();
        hint->counter = 0;
    }
}

void ToppingCategoryBtn::describe(platform::ClassBuilder<ToppingCategoryBtn>& c) {
    c.shown("topping_category",
            [](const ToppingCategoryBtn& b) {
                return nameOr(b.topping_category ? &b.topping_category->name : nullptr);
            })
        .op("ChangeCategory", &ToppingCategoryBtn::ChangeCategory)
        .op("stopTutorial", &ToppingCategoryBtn::stopTutorial);
}

} // namespace game
