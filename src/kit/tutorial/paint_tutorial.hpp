// The painting hint: after seven idle seconds the hand shows how to pour,
// played as the animation state "PaintTutorial", whose end event starts the
// next wait. The station holds `counter` at 0 while a finger is down, so
// the wait starts over after every touch; a drag that lets go before the
// bowl ever moved, or a pause, starts it again with `startTimer()`.
#pragma once

#include "kit/tutorial/idle_hint.hpp"

namespace platform {
class Image;
}

namespace game {

class PaintTutorial : public IdleHint {
public:
    static constexpr int kIdleSeconds = 7;

    bool enabledTutorial = true;
    bool firstTimePlayed = false;
    platform::Ref<platform::Image> image; // the hand; the one on the hint's object if unset

    void start() override;

    void startTimer();
    void AnimationFinished_startTimer();
    void showImage(bool on);
    // The hand is walking through "PaintTutorial" now.
    bool showing() const { return showing_; }

    platform::Routine startTutorialAfter7Sec();

    static void describe(platform::ClassBuilder<PaintTutorial>& c);

protected:
    bool idleOrShowing() const override;
    void startIdleWait() override { startRoutine(&PaintTutorial::startTutorialAfter7Sec); }

private:
    bool sceneEnabled() const { return tuorialInThisSceneEnabled && CheckIfTutorialsEnabled(); }
    bool showing_ = false;
};

} // namespace game
