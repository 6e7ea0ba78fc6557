/*
 * Enters the ingredient slot and the ladle in the global class registry, each under its own class
 * name.
 */
#include "stations/mixing/mixing_classes.hpp"

#include "platform/core/class_info.hpp"
#include "stations/mixing/ingridient_drag_controller.hpp"
#include "stations/mixing/ladle.hpp"

namespace game {

void registerMixingClasses() {
    auto& r = platform::ClassRegistry::global();
    r.ensure<IngridientDragController>("IngridientDragController");
    r.ensure<Ladle>("Ladle");
}

} // namespace game
