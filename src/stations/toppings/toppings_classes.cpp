/*
 * Enters the station's five component classes in the global class registry, each under a fixed
 * text name.
 */
#include "stations/toppings/toppings_classes.hpp"

#include "platform/core/class_info.hpp"
#include "stations/toppings/cheese_controller.hpp"
#include "stations/toppings/cheese_topping_scene_controller.hpp"
#include "stations/toppings/scroll_rect_buttons1.hpp"
#include "stations/toppings/topping_category_btn.hpp"
#include "stations/toppings/topping_choose_from_menu_btn.hpp"

namespace game {

// The names are written out as strings, so renaming a C++ class does not by itself change the name
// it is registered under.
void registerToppingsClasses() {
    auto& r = platform::ClassRegistry::global();
    r.ensure<CheeseToppingSceneController>("CheeseToppingSceneController");
    r.ensure<CheeseController>("CheeseController");
    r.ensure<ToppingCategoryBtn>("ToppingCategoryBtn");
    r.ensure<ToppingChooseFromMenuBtn>("ToppingChooseFromMenuBtn");
    r.ensure<ScrollRectButtons1>("ScrollRectButtons1");
}

} // namespace game
