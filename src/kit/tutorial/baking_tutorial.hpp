// The oven's hint: one second after the scene opens the hand plays
// "action" over the clock knob once. While it plays (its animation calls
// HideElements at the start and ShowElements at the end) the clock knob is
// locked and five other controls are hidden, so the child sees only the
// knob to turn. It plays once per visit (`alreadyPlayed`).
#pragma once

#include "kit/tutorial/idle_hint.hpp"

namespace game {

class BakingTutorial : public IdleHint {
public:
    static constexpr int kFirstSeconds = 1;
    static constexpr int kIdleSeconds = 7;

    platform::Ref<platform::SceneObject> obj1;
    platform::Ref<platform::SceneObject> obj2;
    platform::Ref<platform::SceneObject> obj3;
    platform::Ref<platform::SceneObject> obj4;
    platform::Ref<platform::SceneObject> obj5;
    platform::Ref<platform::SceneObject> buttonClock;
    bool bakingStartedStopTutorial = false;
    bool tutorialPlaying = false;
    bool alreadyPlayed = false;

    void start() override;

    void HideElements();
    void ShowElements();

    platform::Routine waitFor1Sec();
    platform::Routine waitFor7Sec();

    static void describe(platform::ClassBuilder<BakingTutorial>& c);

protected:
    bool idleOrShowing() const override;
    void startIdleWait() override { startRoutine(&BakingTutorial::waitFor7Sec); }

private:
    platform::Routine waitThenPlay(int threshold);
    void showObjects(bool on);
    void lockClock(bool locked);
};

} // namespace game
