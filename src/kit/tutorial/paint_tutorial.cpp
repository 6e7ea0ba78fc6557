/*
 * Waits for idle seconds in a routine, then hands over to an animation that goes on after the
 * routine has ended. `showing_` bridges that gap: it is set when the animation starts and cleared
 * by `startTimer` or `AnimationFinished_startTimer`, both of which begin the next wait.
 */
#include "kit/tutorial/paint_tutorial.hpp"

#include "platform/anim/animator.hpp"
#include "platform/render/image.hpp"

namespace game {

void PaintTutorial::start() {
    // An image bound in the scene data is kept; the object's own is only the fallback.
    if (!image) image = platform::Ref<platform::Image>(object().get<platform::Image>());
    startRoutine(&PaintTutorial::startTutorialAfter7Sec);
}

void PaintTutorial::showImage(bool on) {
    if (image) image->setEnabled(on);
}

bool PaintTutorial::idleOrShowing() const {
    return showing_ || isRunning("startTutorialAfter7Sec");
}

void PaintTutorial::startTimer() {
    counter = 0;
    // Any wait in progress is stopped first, so two waits never advance the same `counter`.
    stopAllRoutines();
    showing_ = false;
    if (tuorialInThisSceneEnabled) startRoutine(&PaintTutorial::startTutorialAfter7Sec);
}

void PaintTutorial::AnimationFinished_startTimer() {
    counter = 0;
    showing_ = false;
    if (tuorialInThisSceneEnabled) startRoutine(&PaintTutorial::startTutorialAfter7Sec);
    showImage(false);
}

platform::Routine PaintTutorial::startTutorialAfter7Sec() {
    if (!sceneEnabled()) co_return;
    showImage(false);
    // The first run keeps whatever count is already there; later runs begin from 0.
    if (firstTimePlayed) counter = 0;
    co_await countIdle(kIdleSeconds, nullptr);
    // Without an animator `showing_` stays false, since no end event would come to clear it.
    if (enabledTutorial && counter == kIdleSeconds)
        if (auto* anim = object().get<platform::Animator>()) {
            anim->play("PaintTutorial");
            showing_ = true;
        }
    counter = 0;
    firstTimePlayed = true;
    showImage(true);
}

void PaintTutorial::describe(platform::ClassBuilder<PaintTutorial>& c) {
    describeIdle(c);
    c.field("enabledTutorial", &PaintTutorial::enabledTutorial)
        .field("firstTimePlayed", &PaintTutorial::firstTimePlayed)
        .field("image", &PaintTutorial::image)
        .shown("showing", [](const PaintTutorial& t) { return t.showing_; })
        .op("startTimer", &PaintTutorial::startTimer)
        .op("AnimationFinished_startTimer", &PaintTutorial::AnimationFinished_startTimer)
        .routine("startTutorialAfter7Sec", &PaintTutorial::startTutorialAfter7Sec);
}

} // namespace game
