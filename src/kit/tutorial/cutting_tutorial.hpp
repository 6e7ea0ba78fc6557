// The cutting hint: after the player has idled on the cutting board, a hand
// slides down the cut line the knife waits at. The knife gives it the line
// (`ChangePoints`) and hides its object while the child cuts.
#pragma once

#include "kit/tutorial/idle_hint.hpp"

namespace game {

class CuttingTutorial : public HandHint {
public:
    platform::Ref<platform::SceneObject> startPoint;
    platform::Ref<platform::SceneObject> point1;
    platform::Ref<platform::SceneObject> point2;
    int index = 0;

    void start() override;
    void update() override;

    // The line from p1 down to p2 is the one to show next.
    void ChangePoints(platform::SceneObject* p1, platform::SceneObject* p2);

    platform::Routine waitFor7sec();
    platform::Routine ShowTutorial();

    static void describe(platform::ClassBuilder<CuttingTutorial>& c);

protected:
    bool idleOrShowing() const override;
    void startIdleWait() override { startRoutine(&CuttingTutorial::waitFor7sec); }

private:
    platform::Vec3 restPoint() const { return startPoint ? startPoint->position() : object().position(); }
};

} // namespace game
