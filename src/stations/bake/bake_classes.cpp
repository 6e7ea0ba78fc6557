/*
 * Asks the global registry to ensure the scene controller and the shelf buttons' behaviour, each
 * under its class name, without a guard here.
 */
#include "stations/bake/bake_classes.hpp"

#include "platform/core/class_info.hpp"
#include "stations/bake/baking_seasoning_scene_controller.hpp"
#include "stations/bake/seasonings_controller.hpp"

namespace game {

void registerBakeClasses() {
    auto& r = platform::ClassRegistry::global();
    r.ensure<Baking_Seasoning_SceneController>("Baking_Seasoning_SceneController");
    r.ensure<SeasoningsController>("SeasoningsController");
}

} // namespace game
