/*
 * Fills the global class registry with the behaviours the front scenes are built from, each under
 * the name given as a string. The core classes go in first, then the front's own.
 */
#include "front/front_classes.hpp"

#include "core/core_classes.hpp"
#include "core/menus/rate.hpp"
#include "front/char_controller.hpp"
#include "front/char_move_controller.hpp"
#include "front/deliver_scene_controller.hpp"
#include "front/delivered_pizza_look.hpp"
#include "front/main_scene_controller.hpp"
#include "front/move_objects.hpp"
#include "platform/core/class_info.hpp"

namespace game {

void registerFrontClasses() {
    registerCoreClasses(); // the order book and menus the front's scenes hold
    auto& r = platform::ClassRegistry::global();
    // Rate is declared under core/menus, yet it is entered here with the front's classes.
    r.ensure<Rate>("Rate");
    r.ensure<CharController>("CharController");
    r.ensure<CharMoveController>("CharMoveController");
    r.ensure<DeliverSceneController>("DeliverSceneController");
    r.ensure<DeliveredPizzaLook>("DeliveredPizzaLook");
    r.ensure<MainSceneController>("MainSceneController");
    r.ensure<OnMainSceneScriptForMoveObjects>("OnMainSceneScriptForMoveObjects");
}

} // namespace game
