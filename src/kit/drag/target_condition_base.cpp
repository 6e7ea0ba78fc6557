/*
 * Registers the fields and operations that targets have in common, under the names by which they
 * are looked up; derived conditions take them over with inherits.
 */
#include "kit/drag/target_condition_base.hpp"

namespace game {

void TargetConditionBase::describe(platform::ClassBuilder<TargetConditionBase>& c) {
    // TargetCondition, the step itself, is not registered, unlike the reset and the two effect
    // calls.
    c.field("countTarget", &TargetConditionBase::countTarget)
        .field("effectTriggerEnum", &TargetConditionBase::effectTriggerEnum)
        .field("event_TargetDone", &TargetConditionBase::event_TargetDone)
        .field("event_TargetTriggerEnter", &TargetConditionBase::event_TargetTriggerEnter)
        .field("event_TargetTriggerExit", &TargetConditionBase::event_TargetTriggerExit)
        .op("TargetReset", &TargetConditionBase::TargetReset)
        .op("TargetEffects_Start", &TargetConditionBase::TargetEffects_Start)
        .op("TargetEffects_Stop", &TargetConditionBase::TargetEffects_Stop);
}

} // namespace game
