/*
 * Waits, then plays the hand's animation; HideElements and ShowElements bracket the showing. Both
 * waits go through waitThenPlay, which asks for the animation at most once while alreadyPlayed
 * stays set. ShowElements brings the controls back, cancels the running routines and starts the
 * next wait.
 */
#include "kit/tutorial/baking_tutorial.hpp"

#include "platform/anim/animator.hpp"
#include "platform/input/button.hpp"

namespace game {

void BakingTutorial::start() {
    startRoutine(&BakingTutorial::waitFor1Sec);
}

bool BakingTutorial::idleOrShowing() const {
    // A wait ends as soon as it has asked for the animation, so tutorialPlaying stands for the
    // showing itself.
    return tutorialPlaying || isRunning("waitFor1Sec") || isRunning("waitFor7Sec");
}

platform::Routine BakingTutorial::waitFor1Sec() {
    // A routine of its own for each wait gives isRunning a separate name to ask for.
    return waitThenPlay(kFirstSeconds);
}

platform::Routine BakingTutorial::waitFor7Sec() {
    return waitThenPlay(kIdleSeconds);
}

// The first wait marks the hint played, so the wait that ShowElements
// starts afterwards ends at once.
platform::Routine BakingTutorial::waitThenPlay(int threshold) {
    if (!tuorialInThisSceneEnabled || alreadyPlayed) co_return;
    counter = 0;
    // Set before the wait, so a wait cut short by bakingStartedStopTutorial uses up the showing
    // too.
    alreadyPlayed = true;
    while (counter < threshold) {
        if (bakingStartedStopTutorial) co_return;
        co_await platform::seconds(1);
        ++counter;
    }
    // counter can be written from outside during the wait: raised to 5, it becomes 6 after the
    // second, misses the threshold of 1 and plays nothing.
    if (counter != threshold || !tuorialInThisSceneEnabled) co_return;
    if (auto* anim = object().get<platform::Animator>()) anim->play("action");
}

void BakingTutorial::showObjects(bool on) {
    for (auto* o : {&obj1, &obj2, &obj3, &obj4, &obj5})
        if (*o) (*o)->setActive(on);
}

void BakingTutorial::lockClock(bool locked) {
    if (auto* b = buttonClock ? buttonClock->get<platform::Button>() : nullptr) b->interactable = !locked;
}

void BakingTutorial::HideElements() {
    tutorialPlaying = true;
    lockClock(true);
    showObjects(false);
}

void BakingTutorial::ShowElements() {
    tutorialPlaying = false;
    lockClock(false);
    showObjects(true);
    if (auto* anim = object().get<platform::Animator>()) anim->play("def");
    // Old waits end before the new one starts, so two never add to counter together.
    stopAllRoutines();
    if (object().activeInHierarchy()) startRoutine(&BakingTutorial::waitFor7Sec);
}

void BakingTutorial::describe(platform::ClassBuilder<BakingTutorial>& c) {
    describeIdle(c);
    c.field("obj1", &BakingTutorial::obj1)
        .field("obj2", &BakingTutorial::obj2)
        .field("obj3", &BakingTutorial::obj3)
        .field("obj4", &BakingTutorial::obj4)
        .field("obj5", &BakingTutorial::obj5)
        .field("buttonClock", &BakingTutorial::buttonClock)
        .field("bakingStartedStopTutorial", &BakingTutorial::bakingStartedStopTutorial)
        .field("tutorialPlaying", &BakingTutorial::tutorialPlaying)
        .field("alreadyPlayed", &BakingTutorial::alreadyPlayed)
        .op("HideElements", &BakingTutorial::HideElements)
        .op("ShowElements", &BakingTutorial::ShowElements)
        .routine("waitFor1Sec", &BakingTutorial::waitFor1Sec)
        .routine("waitFor7Sec", &BakingTutorial::waitFor7Sec);
}

} // namespace game
