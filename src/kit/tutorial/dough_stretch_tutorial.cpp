#include "kit/tutorial/dough_stretch_tutorial.hpp"

#include "kit/tutorial/tutorial_scene.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/image.hpp"

namespace game {

using platform::Routine;

void DoughStretchTutorial::takeImage() {
    if (!image) image = platform::Ref<platform::Image>(object().get<platform::Image>());
}

void DoughStretchTutorial::showHand(bool on) {
    if (image) image->setEnabled(on);
}

void DoughStretchTutorial::start() {
    takeImage();
    showHand(false);
    tuorialInThisSceneEnabled = CheckIfTutorialsEnabled();
}

void DoughStretchTutorial::update() {
    if (image && !tutorialEnabled) {
        showHand(false);
        counter = 0;
        if (startPoint) object().setPosition(startPoint->position());
    }
}

bool DoughStretchTutorial::CheckIfTutorialsEnabled() const {
    return tutorialsEnabledInScene(engine());
}

Routine DoughStretchTutorial::waitFor7sec() {
    // The scene may start this before the hint's own first frame.
    if (!CheckIfTutorialsEnabled()) tuorialInThisSceneEnabled = false;
    if (!tuorialInThisSceneEnabled) co_return;
    takeImage();
    if (startPoint) object().setPosition(startPoint->position());
    showHand(false);
    while (counter < 7) {
        co_await platform::seconds(1);
        if (tutorialEnabled) ++counter;
    }
    if (counter == 7) startRoutine("ShowTutorial");
}

Routine DoughStretchTutorial::ShowTutorial() {
    takeImage();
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
            object().setPosition(platform::lerpClamped(object().position(), at(1), t / 6));
        else
            object().setPosition(platform::lerpClamped(at(index), at(index + 1), t));
    }
    counter = 0;
    if (index + 2 < n) {
        index += 1;
        startRoutine("ShowTutorial");
    } else {
        startRoutine("waitFor7sec");
        showHand(false);
        index = 0;
        if (startPoint) object().setPosition(startPoint->position());
    }
}

void DoughStretchTutorial::describe(platform::ClassBuilder<DoughStretchTutorial>& c) {
    c.field("counter", &DoughStretchTutorial::counter)
        .field("tuorialInThisSceneEnabled", &DoughStretchTutorial::tuorialInThisSceneEnabled)
        .field("tutorialEnabled", &DoughStretchTutorial::tutorialEnabled)
        .field("image", &DoughStretchTutorial::image)
        .field("startPoint", &DoughStretchTutorial::startPoint)
        .field("points", &DoughStretchTutorial::points)
        .field("index", &DoughStretchTutorial::index)
        .routine("waitFor7sec", &DoughStretchTutorial::waitFor7sec)
        .routine("ShowTutorial", &DoughStretchTutorial::ShowTutorial);
}

} // namespace game
