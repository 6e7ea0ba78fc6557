/*
 * Enters the station's five behaviours into the global class registry, each under its own class
 * name: the scene controller, the two kinds of choice button, the rolling pin and the dough being
 * stretched.
 */
#include "stations/dough/dough_classes.hpp"

#include "platform/core/class_info.hpp"
#include "stations/dough/dough_choose_btn.hpp"
#include "stations/dough/dough_scene_controller.hpp"
#include "stations/dough/rolling_pin_controller.hpp"
#include "stations/dough/shape_choose_btn.hpp"
#include "stations/dough/stretch_dought.hpp"

namespace game {

void registerDoughClasses() {
    auto& r = platform::ClassRegistry::global();
    r.ensure<DoughSceneController>("DoughSceneController");
    r.ensure<DoughChooseBtn>("DoughChooseBtn");
    r.ensure<RollingPinController>("RollingPinController");
    r.ensure<StretchDought>("StretchDought");
    r.ensure<ShapeChooseBtn>("ShapeChooseBtn");
}

} // namespace game
