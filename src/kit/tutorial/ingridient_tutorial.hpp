// The ingredient hint: after the player has idled, a hand carries the due
// ingredient from the table to the bowl's fill point; where something must
// be tapped first, it pulses over it instead, and over a shaker on the bowl
// it walks the ring of stars the mill must sweep.
#pragma once

#include "kit/tutorial/idle_hint.hpp"

namespace game {

class BowlStation;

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
    void startSalt_pepper_tutorial();

    platform::Routine waitFor7sec();
    platform::Routine waitFor1sec();
    platform::Routine ShowTutorial();
    platform::Routine ClickTutorial();
    platform::Routine startDragSaltPepper(std::vector<platform::Ref<platform::SceneObject>> ring);
    platform::Routine salt_pepper_Tutorial(int index, std::vector<platform::Ref<platform::SceneObject>> ring);

    static void describe(platform::ClassBuilder<IngridientTutorial>& c);

protected:
    bool idleOrShowing() const override;
    void startIdleWait() override { startRoutine(&IngridientTutorial::waitFor7sec); }

private:
    platform::Routine idleWait(int threshold);
    void chooseHint();
    // The sauce's way of pointing at a new due ingredient.
    void pointAtCutOrShaken(BowlStation& station, bool sceneEntered);
};

} // namespace game
