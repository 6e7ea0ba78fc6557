/*
 * Enters the kit's behaviours in the global class registry, pairing each C++ type with a string
 * name.
 */
#include "kit/kit_classes.hpp"

#include "kit/drag/item_drag.hpp"
#include "kit/drag/item_drag_initializer.hpp"
#include "kit/drag/target_condition_base.hpp"
#include "kit/drag/target_condition_finish_after_period_of_time.hpp"
#include "kit/effects/basic_effects_other.hpp"
#include "kit/effects/due_glow.hpp"
#include "kit/effects/effect_burst.hpp"
#include "kit/effects/wiggle.hpp"
#include "kit/station/pizza_touch_area.hpp"
#include "kit/tutorial/baking_tutorial.hpp"
#include "kit/tutorial/cheese_tutorial.hpp"
#include "kit/tutorial/cutting_tutorial.hpp"
#include "kit/tutorial/dough_stretch_tutorial.hpp"
#include "kit/tutorial/ingridient_tutorial.hpp"
#include "kit/tutorial/ladle_tutorial.hpp"
#include "kit/tutorial/paint_tutorial.hpp"
#include "kit/tutorial/topping_tutorial.hpp"
#include "platform/core/class_info.hpp"

namespace game {

// A type listed here needs its header included above. IdleHint and HandHint have no line: they
// leave idleOrShowing and startIdleWait pure, so no object of either can be made.
void registerKitClasses() {
    auto& r = platform::ClassRegistry::global();
    // The strings repeat the class names letter for letter, odd spellings included. Changing one
    // string alone would register the type under a different name.
    r.ensure<IngridientTutorial>("IngridientTutorial");
    r.ensure<LadleTutorial>("LadleTutorial");
    r.ensure<DoughStretchTutorial>("DoughStretchTutorial");
    r.ensure<PaintTutorial>("PaintTutorial");
    r.ensure<CheeseTutorial>("CheeseTutorial");
    r.ensure<ToppingTutorial>("ToppingTutorial");
    r.ensure<BakingTutorial>("BakingTutorial");
    // This type comes from kit/station/pizza_touch_area.hpp; the header's name does not match the
    // class's.
    r.ensure<puttingToppingsOrCheesesOnPizza>("puttingToppingsOrCheesesOnPizza");
    r.ensure<CuttingTutorial>("CuttingTutorial");
    r.ensure<TargetConditionBase>("TargetConditionBase");
    r.ensure<TargetCondition_FinishAfterPeriodOfTime>("TargetCondition_FinishAfterPeriodOfTime");
    r.ensure<ItemDrag>("ItemDrag");
    r.ensure<ItemDragInitializer>("ItemDragInitializer");
    r.ensure<BasicEffects_Other>("BasicEffects_Other");
    r.ensure<Wiggle>("Wiggle");
    r.ensure<DueGlow>("DueGlow");
    r.ensure<EffectBurst>("EffectBurst");
}

} // namespace game
