/*
 * Counts idle seconds and then plays a looped hint on the animator, until `stopAll` ends it.
 * `startCounterAgain` clears the picture away and begins the next wait; `stopTutorial` makes later
 * waits return at once.
 */
#include "kit/tutorial/topping_tutorial.hpp"

#include "platform/anim/animator.hpp"

namespace game {

void ToppingTutorial::start() {
    startRoutine(&ToppingTutorial::waitFor7sec);
}

void ToppingTutorial::stopAll() {
    stopTutorial = true;
    stopAllRoutines();
    object().setActive(false);
}

void ToppingTutorial::startCounterAgain() {
    stopAllRoutines();
    // The animator goes off before the children are hidden, so it cannot show them again.
    // `waitFor7sec` switches it back on.
    if (auto* anim = object().get<platform::Animator>()) anim->setEnabled(false);
    counter = 0;
    for (std::size_t i : {0u, 1u})
        if (auto* c = object().child(i)) c->setActive(false);
    if (object().activeInHierarchy()) startRoutine(&ToppingTutorial::waitFor7sec);
}

platform::Routine ToppingTutorial::waitFor7sec() {
    if (!sceneEnabled() || stopTutorial) co_return;
    co_await countIdle(kIdleSeconds, [this] { return !stopTutorial; });
    if (counter != kIdleSeconds) co_return;
    auto* anim = object().get<platform::Animator>();
    if (anim) anim->setEnabled(true);
    // Asked again because hints may have been switched off during the seven seconds.
    if (!sceneEnabled()) co_return;
    // The event fires before "action" plays, so what it opens is there for the finger, and only
    // once per object.
    if (firstTime) {
        onFirstShow.invoke();
        firstTime = false;
    }
    if (anim) anim->play("action");
}

void ToppingTutorial::describe(platform::ClassBuilder<ToppingTutorial>& c) {
    describeIdle(c);
    c.field("stopTutorial", &ToppingTutorial::stopTutorial)
        .field("firstTime", &ToppingTutorial::firstTime)
        .field("onFirstShow", &ToppingTutorial::onFirstShow)
        .op("stopAll", &ToppingTutorial::stopAll)
        .op("startCounterAgain", &ToppingTutorial::startCounterAgain)
        .routine("waitFor7sec", &ToppingTutorial::waitFor7sec);
}

} // namespace game
