/*
 * Enters the station's behaviours in the global class registry, each under a string spelled
 * exactly like its C++ class, so a new behaviour for this station needs a line of its own here.
 */
#include "stations/sauce/sauce_classes.hpp"

#include "platform/core/class_info.hpp"
#include "stations/sauce/knife.hpp"
#include "stations/sauce/mill_lunch.hpp"
#include "stations/sauce/obj_for_cutting.hpp"
#include "stations/sauce/salt_and_pepper_controller.hpp"
#include "stations/sauce/salt_pepper_collider.hpp"
#include "stations/sauce/sauce_scene_cotroller.hpp"

namespace game {

void registerSauceClasses() {
    auto& r = platform::ClassRegistry::global();
    r.ensure<SauceSceneCotroller>("SauceSceneCotroller");
    r.ensure<ObjForCutting>("ObjForCutting");
    r.ensure<Knife>("Knife");
    r.ensure<SaltAndPepperController>("SaltAndPepperController");
    r.ensure<SaltPepperCollider>("SaltPepperCollider");
    r.ensure<MillLunch>("MillLunch");
}

} // namespace game
