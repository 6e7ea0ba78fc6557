#include "kit/tutorial/ladle_tutorial.hpp"

#include "kit/tutorial/tutorial_scene.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/image.hpp"

namespace game {

using platform::Routine;

namespace {

platform::Vec3 pointAt(const std::vector<platform::Ref<platform::SceneObject>>& points, std::size_t i,
                       platform::Vec3 fallback) {
    return i < points.size() && points[i] ? points[i]->position() : fallback;
}

} // namespace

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

void LadleTutorial::startTutorialImidiatly() {
    if (tutorialsEnabledInScene(engine())) startRoutine("ShowTutorial2");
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
        .routine("ShowTutorial2", &LadleTutorial::ShowTutorial2);
}

} // namespace game
