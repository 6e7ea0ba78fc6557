// The ingredient hint: after the player has idled, a hand carries the due
// ingredient from the table to the bowl's fill point; where something must
// be tapped first, it pulses over it instead.
#pragma once

#include "kit/tutorial/idle_hint.hpp"

namespace game {

class IngridientTutorial : public HandHint {
public:
    bool stopTutorial = false;
    platform::Vec3 startPoint;
    platform::Ref<platform::SceneObject> endPoint;
    bool cuttingFinished = false;
    bool salt_pepper = false;
    bool salt_pepperOnStart = false;

    void start() override;
    void update() override;

    // Points the hint at a new due ingredient: the hand starts at `start` and
    // goes to `end`, the bowl's fill point.
    void setNewIngridientForTutorial(platform::Vec3 start, platform::SceneObject* end, bool sceneEntered);
    void startTutorial();

    platform::Routine waitFor7sec();
    platform::Routine waitFor1sec();
    platform::Routine ShowTutorial();
    platform::Routine ClickTutorial();

    static void describe(platform::ClassBuilder<IngridientTutorial>& c);

protected:
    bool idleOrShowing() const override;
    void startIdleWait() override { startRoutine(&IngridientTutorial::waitFor7sec); }

private:
    platform::Routine idleWait(int threshold);
    void chooseHint();
};

} // namespace game
