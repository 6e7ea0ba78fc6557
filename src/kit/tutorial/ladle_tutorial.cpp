#include "kit/tutorial/ladle_tutorial.hpp"

#include "kit/tutorial/tutorial_scene.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/image.hpp"
#include "stations/dough/dough_scene_controller.hpp"

namespace game {

using platform::Routine;

void LadleTutorial::showHand(bool on) {
    if (image) image->setEnabled(on);
}

void LadleTutorial::setFirstChild(bool on) {
    if (auto* c = object().child(0)) c->setActive(on);
}

void LadleTutorial::start() {
    tuorialInThisSceneEnabled = CheckIfTutorialsEnabled();
}

void LadleTutorial::update() {
    if (image && !tutorialEnabled) {
        showHand(false);
        counter = 0;
        object().setPosition(pointAt(points, 0, object().position()));
    }
}

bool LadleTutorial::CheckIfTutorialsEnabled() const {
    return tutorialsEnabledInScene(engine());
}

void LadleTutorial::startTutorial() {
    startRoutine("waitFor7sec");
}

// Only the dough scene calls this, and it asks the dough controller itself.
void LadleTutorial::startTutorialImidiatly() {
    auto* c = DoughSceneController::of(engine());
    if (c && c->tutorialsEnabled) startRoutine("ShowTutorial2");
}

Routine LadleTutorial::waitFor7sec() {
    if (!tuorialInThisSceneEnabled) co_return;
    showHand(false);
    setFirstChild(false);
    while (counter < 7) {
        co_await platform::seconds(1);
        if (tutorialEnabled) ++counter;
    }
    if (counter == 7) startRoutine("ShowTutorial2");
}

Routine LadleTutorial::ShowTutorial2() {
    if (!tuorialInThisSceneEnabled) co_return;
    if (!image) image = platform::Ref<platform::Image>(object().get<platform::Image>());
    showHand(true);
    auto* anim = object().get<platform::Animator>();
    if (anim) anim->setEnabled(false);
    setFirstChild(true);
    float t = 0;
    counter = 0;
    const platform::Vec3 from = pointAt(points, 0, object().position());
    const platform::Vec3 to = pointAt(points, 1, from);
    while (t < 2 && tutorialEnabled) {
        t += time().delta();
        co_await platform::endOfFrame();
        object().setPosition(platform::lerpClamped(from, to, t));
        const platform::Vec3 p = object().position();
        if (p.x == to.x && p.y == to.y) break;
    }
    if (anim) {
        anim->setEnabled(true);
        if (tutorialEnabled) anim->play("ladleMixing");
    }
}

// A walk along every point, for binding in the scene data: slow over the
// first segment, quicker over the later ones, then back to the rest point.
Routine LadleTutorial::ShowTutorial() {
    if (!image) image = platform::Ref<platform::Image>(object().get<platform::Image>());
    showHand(true);
    float t = 0;
    counter = 0;
    const auto n = static_cast<int>(points.size());
    auto at = [&](int i) {
        return i >= 0 ? pointAt(points, static_cast<std::size_t>(i), object().position())
                      : object().position();
    };
    while (t < 2 && tutorialEnabled) {
        t += time().delta();
        co_await platform::endOfFrame();
        if (index == 0)
            object().setPosition(platform::lerpClamped(at(0), at(1), 0.5f * t));
        else
            object().setPosition(platform::lerpClamped(at(index), at(index + 1), 2 * t));
    }
    counter = 0;
    if (index + 2 < n) {
        index += 1;
        startRoutine("ShowTutorial");
    } else {
        startRoutine("waitFor7sec");
        showHand(false);
        index = 0;
        object().setPosition(at(0));
    }
}

void LadleTutorial::goBackAndWait7Sec() {
    setFirstChild(false);
    auto* anim = object().get<platform::Animator>();
    if (anim) {
        anim->play("entry");
        anim->setEnabled(false);
    }
    startRoutine("waitFor7sec");
    showHand(false);
    index = 0;
    object().setPosition(pointAt(points, 0, object().position()));
}

void LadleTutorial::describe(platform::ClassBuilder<LadleTutorial>& c) {
    c.field("counter", &LadleTutorial::counter)
        .field("tuorialInThisSceneEnabled", &LadleTutorial::tuorialInThisSceneEnabled)
        .field("tutorialEnabled", &LadleTutorial::tutorialEnabled)
        .field("image", &LadleTutorial::image)
        .field("points", &LadleTutorial::points)
        .field("index", &LadleTutorial::index)
        .op("startTutorial", &LadleTutorial::startTutorial)
        .op("startTutorialImidiatly", &LadleTutorial::startTutorialImidiatly)
        .op("goBackAndWait7Sec", &LadleTutorial::goBackAndWait7Sec)
        .routine("waitFor7sec", &LadleTutorial::waitFor7sec)
        .routine("ShowTutorial2", &LadleTutorial::ShowTutorial2)
        .routine("ShowTutorial", &LadleTutorial::ShowTutorial);
}

} // namespace game
