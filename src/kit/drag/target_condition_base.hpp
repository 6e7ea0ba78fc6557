// What a target of an ItemDrag carries: when the target is done, and the
// events the target's own effects listen to.
#pragma once

#include "kit/drag/effect_trigger.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/event.hpp"

namespace game {

class TargetConditionBase : public platform::Behaviour {
public:
    bool countTarget = true; // finishing this target counts towards the item's targetsToBeDone
    EEffectTriggerEnum effectTriggerEnum = OnTriggerEnter;
    platform::Event event_TargetDone;
    platform::Event event_TargetTriggerEnter;
    platform::Event event_TargetTriggerExit;

    // One step of the condition, driven by the item touching the target.
    virtual void TargetCondition(platform::SceneObject& item) = 0;
    virtual void TargetReset() = 0;
    virtual void TargetEffects_Start() = 0;
    virtual void TargetEffects_Stop() = 0;

    static void describe(platform::ClassBuilder<TargetConditionBase>& c);
};

} // namespace game
