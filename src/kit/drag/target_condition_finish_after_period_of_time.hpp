// A target that is done after a set time of contact. The time worked is
// kept when the item leaves and comes back, until TargetReset.
#pragma once

#include "kit/drag/target_condition_base.hpp"

namespace game {

class TargetCondition_FinishAfterPeriodOfTime : public TargetConditionBase {
public:
    float periodOfTime = 0; // seconds of contact needed
    platform::Event event_targetCondition; // every step before done
    float timer = 0;
    bool targetDone = false;

    void start() override;
    void TargetCondition(platform::SceneObject& item) override;
    void TargetReset() override;
    void TargetEffects_Start() override;
    void TargetEffects_Stop() override;

    static void describe(platform::ClassBuilder<TargetCondition_FinishAfterPeriodOfTime>& c);
};

} // namespace game
