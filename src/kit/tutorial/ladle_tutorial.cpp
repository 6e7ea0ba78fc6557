/*
 * Alternates between an idle wait and a hint in which code moves the hand to the bowl and the
 * animator then takes over for the stirring. `waitFor7sec` leads to `ShowTutorial2`, and
 * `goBackAndWait7Sec` puts everything back and starts the wait again. `ShowTutorial` is a second
 * walk that restarts itself once per segment and keeps its place in `index`. The animator is off
 * while the walk moves the object.
 */
#include "kit/tutorial/ladle_tutorial.hpp"

#include "platform/anim/animator.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/image.hpp"

namespace game {

using platform::Routine;

void LadleTutorial::setFirstChild(bool on) {
    if (auto* c = object().child(0)) c->setActive(on);
}

void LadleTutorial::start() {
    tuorialInThisSceneEnabled = CheckIfTutorialsEnabled();
}

void LadleTutorial::update() {
    // While hints are switched off the hand is kept at `points[0]`, or where it already is if that
    // point is missing.
    if (!tutorialEnabled) rest(restPoint());
}

void LadleTutorial::startTutorial() {
    startRoutine(&LadleTutorial::waitFor7sec);
}

void LadleTutorial::startTutorialImidiatly() {
    // Skips the idle wait but still respects the player's or scene's switch for hints.
    if (CheckIfTutorialsEnabled()) startRoutine(&LadleTutorial::ShowTutorial2);
}

Routine LadleTutorial::waitFor7sec() {
    if (!tuorialInThisSceneEnabled) co_return;
    showHand(false);
    setFirstChild(false);
    co_await countIdle(7, [this] { return tutorialEnabled; });
    // A count that ended early is not 7, so no hint follows it.
    if (counter == 7) startRoutine(&LadleTutorial::ShowTutorial2);
}

Routine LadleTutorial::ShowTutorial2() {
    if (!tuorialInThisSceneEnabled) co_return;
    takeImage();
    showHand(true);
    auto* anim = object().get<platform::Animator>();
    // Switched off so that the animation and the walk do not both drive the object.
    if (anim) anim->setEnabled(false);
    setFirstChild(true);
    counter = 0;
    const platform::Vec3 from = restPoint();
    // Without a second point the target is the start, and the hand stays where it is.
    const platform::Vec3 to = pointAt(points, 1, from);
    // Over the bowl after a second; the stirring starts where the hand is.
    co_await walkWhileEnabled(from, to, 1, 2).untilWithin(0);
    if (anim) {
        anim->setEnabled(true);
        // Hints may have been switched off during the walk, so the flag is read again before the
        // stirring starts.
        if (tutorialEnabled) anim->play("ladleMixing");
    }
}

// A walk along every point, for binding in the scene data: slow over the
// first segment, quicker over the later ones, then back to the rest point.
Routine LadleTutorial::ShowTutorial() {
    takeImage();
    showHand(true);
    counter = 0;
    const auto n = static_cast<int>(points.size());
    // The lambda captures by reference, which holds across `co_await` because the routine's own
    // frame keeps it and the member it reads.
    auto at = [&](int i) {
        return i >= 0 ? pointAt(points, static_cast<std::size_t>(i), object().position())
                      : object().position();
    };
    if (index == 0)
        co_await walkWhileEnabled(at(0), at(1), 0.5f, 2);
    else
        co_await walkWhileEnabled(at(index), at(index + 1), 2, 2);
    counter = 0;
    // `index + 2` is the end of the next segment. With three points, index 0 gives 2 < 3 and goes
    // on to segment 1; there 3 < 3 fails and the walk ends.
    if (index + 2 < n) {
        index += 1;
        startRoutine(&LadleTutorial::ShowTutorial);
    } else {
        startRoutine(&LadleTutorial::waitFor7sec);
        showHand(false);
        index = 0;
        object().setPosition(at(0));
    }
}

void LadleTutorial::goBackAndWait7Sec() {
    setFirstChild(false);
    auto* anim = object().get<platform::Animator>();
    if (anim) {
        // The state is changed while the animator can still play, and only then is it switched
        // off. The position is set last, so the hand ends at its rest point.
        anim->play("entry");
        anim->setEnabled(false);
    }
    startRoutine(&LadleTutorial::waitFor7sec);
    showHand(false);
    index = 0;
    object().setPosition(restPoint());
}

// The stirring is an animation and not a routine, so it does not count as running here.
bool LadleTutorial::idleOrShowing() const {
    return isRunning("waitFor7sec") || isRunning("ShowTutorial2") || isRunning("ShowTutorial");
}

void LadleTutorial::describe(platform::ClassBuilder<LadleTutorial>& c) {
    describeHand(c);
    c.field("points", &LadleTutorial::points)
        .field("index", &LadleTutorial::index)
        .op("startTutorial", &LadleTutorial::startTutorial)
        .op("startTutorialImidiatly", &LadleTutorial::startTutorialImidiatly)
        .op("goBackAndWait7Sec", &LadleTutorial::goBackAndWait7Sec)
        .routine("waitFor7sec", &LadleTutorial::waitFor7sec)
        .routine("ShowTutorial2", &LadleTutorial::ShowTutorial2)
        .routine("ShowTutorial", &LadleTutorial::ShowTutorial);
}

} // namespace game
