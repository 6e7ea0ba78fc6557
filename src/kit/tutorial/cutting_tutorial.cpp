/*
 * Two routines hand over to each other: waitFor7sec counts idle seconds and starts ShowTutorial,
 * which walks the hand along the line and starts the wait again. They share counter, which the
 * wait does not clear itself. While tutorialEnabled is off, update rests the hand each frame.
 */
#include "kit/tutorial/cutting_tutorial.hpp"

#include "platform/core/engine.hpp"
#include "platform/render/image.hpp"

namespace game {

using platform::Routine;

void CuttingTutorial::start() {
    takeImage();
}

void CuttingTutorial::update() {
    if (!tutorialEnabled) rest(restPoint());
}

void CuttingTutorial::ChangePoints(platform::SceneObject* p1, platform::SceneObject* p2) {
    point1 = platform::Ref<platform::SceneObject>(p1);
    point2 = platform::Ref<platform::SceneObject>(p2);
    if (p1) object().setPosition(p1->position());
    // Drawn over the piece that was just put on the board.
    object().setAsLastSibling();
    if (object().activeInHierarchy()) startRoutine(&CuttingTutorial::waitFor7sec);
}

Routine CuttingTutorial::waitFor7sec() {
    if (!tuorialInThisSceneEnabled) co_return;
    // Siblings may have been added since ChangePoints, so the hand is brought to the front again.
    object().setAsLastSibling();
    co_await countIdle(7, [this] { return tutorialEnabled; });
    if (counter == 7) startRoutine(&CuttingTutorial::ShowTutorial);
}

// Half the line a second, for two seconds: down the line and resting at
// its end for a second.
Routine CuttingTutorial::ShowTutorial() {
    if (!tuorialInThisSceneEnabled) co_return;
    takeImage();
    showHand(true);
    counter = 0;
    const platform::Vec3 from = point1 ? point1->position() : object().position();
    // Without point2 both ends are the same and the hand stays where the walk begins.
    const platform::Vec3 to = point2 ? point2->position() : from;
    co_await walkWhileEnabled(from, to, 0.5f, 2);
    // counter may have been written during the walk; a leftover 7 would make the next wait end at
    // once.
    counter = 0;
    startRoutine(&CuttingTutorial::waitFor7sec);
    showHand(false);
    index = 0;
}

bool CuttingTutorial::idleOrShowing() const {
    return isRunning("waitFor7sec") || isRunning("ShowTutorial");
}

void CuttingTutorial::describe(platform::ClassBuilder<CuttingTutorial>& c) {
    describeHand(c);
    c.field("startPoint", &CuttingTutorial::startPoint)
        .field("point1", &CuttingTutorial::point1)
        .field("point2", &CuttingTutorial::point2)
        .field("index", &CuttingTutorial::index)
        .routine("waitFor7sec", &CuttingTutorial::waitFor7sec)
        .routine("ShowTutorial", &CuttingTutorial::ShowTutorial);
}

} // namespace game
