#include "stations/dough/dough_classes.hpp"

#include "core/core_classes.hpp"
#include "kit/tutorial/dough_stretch_tutorial.hpp"
#include "kit/tutorial/ingridient_tutorial.hpp"
#include "kit/tutorial/ladle_tutorial.hpp"
#include "platform/core/class_info.hpp"
#include "stations/dough/dough_choose_btn.hpp"
#include "stations/dough/dough_scene_controller.hpp"
#include "stations/dough/ingridient_drag_controller.hpp"
#include "stations/dough/ladle.hpp"
#include "stations/dough/rolling_pin_controller.hpp"
#include "stations/dough/shape_choose_btn.hpp"
#include "stations/dough/stretch_dought.hpp"

namespace game {

void registerDoughClasses() {
    registerCoreClasses(); // the station's scene holds the core's menus and order book
    auto& r = platform::ClassRegistry::global();
    if (r.find("DoughSceneController")) return;
    r.add<DoughSceneController>("DoughSceneController");
    r.add<DoughChooseBtn>("DoughChooseBtn");
    r.add<IngridientDragController>("IngridientDragController");
    r.add<Ladle>("Ladle");
    r.add<RollingPinController>("RollingPinController");
    r.add<StretchDought>("StretchDought");
    r.add<ShapeChooseBtn>("ShapeChooseBtn");
    r.add<IngridientTutorial>("IngridientTutorial");
    r.add<LadleTutorial>("LadleTutorial");
    r.add<DoughStretchTutorial>("DoughStretchTutorial");
    // The station shows the order book; whoever registers first owns it.
}

} // namespace game
