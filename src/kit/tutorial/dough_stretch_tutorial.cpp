/*
 * After seven idle seconds the hand is walked along points, one segment per run of ShowTutorial.
 * index says which segment is next and lives outside the routine, because each segment is a fresh
 * start of it. After the last one the hand is hidden, index returns to 0 and the idle wait begins
 * again.
 */
#include "kit/tutorial/dough_stretch_tutorial.hpp"

#include "platform/core/engine.hpp"
#include "platform/render/image.hpp"

namespace game {

using platform::Routine;

void DoughStretchTutorial::toRest() {
    if (startPoint) object().setPosition(startPoint->position());
}

void DoughStretchTutorial::start() {
    takeImage();
    showHand(false);
    tuorialInThisSceneEnabled = CheckIfTutorialsEnabled();
}

void DoughStretchTutorial::update() {
    if (!tutorialEnabled) rest(startPoint ? startPoint->position() : object().position());
}

Routine DoughStretchTutorial::waitFor7sec() {
    // The scene may start this before the hint's own first frame.
    if (!CheckIfTutorialsEnabled()) tuorialInThisSceneEnabled = false;
    if (!tuorialInThisSceneEnabled) co_return;
    takeImage();
    toRest();
    showHand(false);
    co_await countIdle(7, [this] { return tutorialEnabled; });
    if (counter == 7) startRoutine(&DoughStretchTutorial::ShowTutorial);
}

Routine DoughStretchTutorial::ShowTutorial() {
    takeImage();
    showHand(true);
    counter = 0;
    const auto n = static_cast<int>(points.size());
    auto at = [&](int i) {
        // A negative index would turn into a huge std::size_t, so it is caught before the
        // conversion; one past the end falls back inside pointAt.
        return i >= 0 ? pointAt(points, static_cast<std::size_t>(i), object().position())
                      : object().position();
    };
    if (index == 0) // from wherever the hand is, slowing as it nears the path's first point
        co_await platform::Glide(object(), at(1)).rate(1.0f / 6).forSeconds(2).whileTrue([this] {
            return tutorialEnabled;
        });
    else
        co_await walkWhileEnabled(at(index), at(index + 1), 1, 2);
    counter = 0;
    // With four points the runs glide to point 1, walk 1 to 2, then 2 to 3; there index is 2, 2 +
    // 2 is not below 4, and the path ends.
    if (index + 2 < n) {
        index += 1;
        startRoutine(&DoughStretchTutorial::ShowTutorial);
    } else {
        startRoutine(&DoughStretchTutorial::waitFor7sec);
        showHand(false);
        index = 0;
        toRest();
    }
}

bool DoughStretchTutorial::idleOrShowing() const {
    return isRunning("waitFor7sec") || isRunning("ShowTutorial");
}

void DoughStretchTutorial::describe(platform::ClassBuilder<DoughStretchTutorial>& c) {
    describeHand(c);
    c.field("startPoint", &DoughStretchTutorial::startPoint)
        .field("points", &DoughStretchTutorial::points)
        .field("index", &DoughStretchTutorial::index)
        .routine("waitFor7sec", &DoughStretchTutorial::waitFor7sec)
        .routine("ShowTutorial", &DoughStretchTutorial::ShowTutorial);
}

} // namespace game
