#include "kit/kit_classes.hpp"

#include "kit/tutorial/dough_stretch_tutorial.hpp"
#include "kit/tutorial/ingridient_tutorial.hpp"
#include "kit/tutorial/ladle_tutorial.hpp"
#include "kit/tutorial/paint_tutorial.hpp"
#include "platform/core/class_info.hpp"

namespace game {

void registerKitClasses() {
    auto& r = platform::ClassRegistry::global();
    r.ensure<IngridientTutorial>("IngridientTutorial");
    r.ensure<LadleTutorial>("LadleTutorial");
    r.ensure<DoughStretchTutorial>("DoughStretchTutorial");
    r.ensure<PaintTutorial>("PaintTutorial");
}

} // namespace game
