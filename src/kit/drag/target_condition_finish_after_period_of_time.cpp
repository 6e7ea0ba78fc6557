/*
 * Counts contact time in fixed steps and finishes the target once the period is reached. Each
 * TargetCondition call either adds one step and fires event_targetCondition, or finishes, and
 * after that calls do nothing until TargetReset clears the state.
 */
#include "kit/drag/target_condition_finish_after_period_of_time.hpp"

#include "platform/core/engine.hpp"
#include "platform/view/collider.hpp"

namespace game {

void TargetCondition_FinishAfterPeriodOfTime::start() {
    // A touch is all the enter kind gets, so it is done at the first step.
    if (effectTriggerEnum == OnTriggerEnter) periodOfTime = 0;
}

void TargetCondition_FinishAfterPeriodOfTime::TargetCondition(platform::SceneObject&) {
    if (targetDone) return;
    // The finish comes on the call after the period is filled: with a period of 1 and steps of
    // 0.25, four calls add time and the fifth finishes.
    if (timer < periodOfTime) {
        timer += engine().time().fixedDelta();
        event_targetCondition.invoke();
        return;
    }
    targetDone = true;
    // Off before the event fires, so listeners already find the target closed to touch.
    if (auto* c = object().get<platform::Collider>()) c->setEnabled(false);
    event_TargetDone.invoke();
}

void TargetCondition_FinishAfterPeriodOfTime::TargetReset() {
    timer = 0;
    targetDone = false;
    if (auto* c = object().get<platform::Collider>()) c->setEnabled(true);
}

void TargetCondition_FinishAfterPeriodOfTime::TargetEffects_Start() {
    event_TargetTriggerEnter.invoke();
}

void TargetCondition_FinishAfterPeriodOfTime::TargetEffects_Stop() {
    event_TargetTriggerExit.invoke();
}

void TargetCondition_FinishAfterPeriodOfTime::describe(
    platform::ClassBuilder<TargetCondition_FinishAfterPeriodOfTime>& c) {
    c.inherits<TargetConditionBase>()
        .field("periodOfTime", &TargetCondition_FinishAfterPeriodOfTime::periodOfTime)
        .field("event_targetCondition", &TargetCondition_FinishAfterPeriodOfTime::event_targetCondition)
        .field("timer", &TargetCondition_FinishAfterPeriodOfTime::timer)
        .field("targetDone", &TargetCondition_FinishAfterPeriodOfTime::targetDone);
}

} // namespace game
