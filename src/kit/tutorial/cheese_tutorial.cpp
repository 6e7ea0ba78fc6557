/*
 * Keeps the animator off while idle seconds are counted, then turns it on and plays the hint.
 */
#include "kit/tutorial/cheese_tutorial.hpp"

#include "platform/anim/animator.hpp"

namespace game {

platform::Routine CheeseTutorial::waitFor7sec() {
    if (!tuorialInThisSceneEnabled) co_return;
    auto* anim = object().get<platform::Animator>();
    if (anim) anim->setEnabled(false);
    if (stopTutorial) co_return;
    co_await countIdle(kIdleSeconds, [this] { return !stopTutorial; });
    if (counter != kIdleSeconds) co_return;
    // Left at 7, the count would let the next wait end at once and play the hint with no idle
    // time.
    counter = 0;
    if (anim) {
        anim->setEnabled(true);
        anim->play("action");
    }
}

void CheeseTutorial::describe(platform::ClassBuilder<CheeseTutorial>& c) {
    describeIdle(c);
    c.field("stopTutorial", &CheeseTutorial::stopTutorial).routine("waitFor7sec", &CheeseTutorial::waitFor7sec);
}

} // namespace game
