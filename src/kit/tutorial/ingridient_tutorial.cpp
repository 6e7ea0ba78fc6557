#include "kit/tutorial/ingridient_tutorial.hpp"

#include "kit/station/bowl_station.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/image.hpp"

namespace game {

using platform::Routine;

void IngridientTutorial::start() {
    image = platform::Ref<platform::Image>(object().get<platform::Image>());
    if (!CheckIfTutorialsEnabled()) {
        showHand(false);
        tuorialInThisSceneEnabled = false;
    }
}

void IngridientTutorial::update() {
    if (!tutorialEnabled || !tuorialInThisSceneEnabled) rest(startPoint);
}

void IngridientTutorial::setNewIngridientForTutorial(platform::Vec3 start, platform::SceneObject* end,
                                                     bool sceneEntered) {
    if (!image) {
        takeImage();
        showHand(false);
    }
    object().setPosition(start);
    startPoint = start;
    // Only a station that fills a bowl has ingredients to point at.
    if (!stationOf<BowlStation>(engine())) return;
    endPoint = platform::Ref<platform::SceneObject>(end);
    if (!sceneEntered) {
        counter = 0;
        return;
    }
    showHand(true);
    startRoutine(&IngridientTutorial::ShowTutorial);
}

void IngridientTutorial::startTutorial() {
    stopTutorial = false;
    startRoutine(&IngridientTutorial::waitFor1sec);
}

Routine IngridientTutorial::idleWait(int threshold) {
    if (!CheckIfTutorialsEnabled()) co_return;
    counter = 0;
    if (stopTutorial || !tuorialInThisSceneEnabled) co_return;
    showHand(false);
    co_await countIdle(threshold, [this] { return tutorialEnabled; });
    if (counter == threshold && !stopTutorial) chooseHint();
}

Routine IngridientTutorial::waitFor7sec() {
    return idleWait(7);
}
Routine IngridientTutorial::waitFor1sec() {
    return idleWait(1);
}

void IngridientTutorial::chooseHint() {
    // Where ingredients are cut and shaken, one still to cut gets the pulse.
    const BowlStation* station = stationOf<BowlStation>(engine());
    const bool cutting = station && station->cutsAndShakes();
    if (salt_pepper || (!cuttingFinished && cutting))
        startRoutine(&IngridientTutorial::ClickTutorial);
    else
        startRoutine(&IngridientTutorial::ShowTutorial);
}

Routine IngridientTutorial::ShowTutorial() {
    if (stopTutorial || !tuorialInThisSceneEnabled) co_return;
    object().setPosition(startPoint);
    showHand(true);
    counter = 0;
    co_await platform::seconds(1);
    // The hand reaches the bowl after 2/3 s and rests there until 1.5 s.
    co_await platform::Glide(object(), [this] { return endPoint ? endPoint->position() : startPoint; })
        .from(startPoint)
        .rate(1.5f)
        .forSeconds(1.5f);
    showHand(false);
    startRoutine(&IngridientTutorial::waitFor7sec);
}

Routine IngridientTutorial::ClickTutorial() {
    object().localScale = {1, 1, 1};
    showHand(true);
    float t = 0;
    counter = 0;
    while (t < 1) {
        t += time().delta();
        co_await platform::endOfFrame();
        auto& s = object().localScale;
        if (t < 0.5f) {
            s = {s.x - 0.01f, s.y - 0.01f, s.z - 0.01f};
        } else if (s.x < 1.03f && s.y < 1.03f && s.z < 1.03f) {
            s = {s.x + 0.01f, s.y + 0.01f, s.z + 0.01f};
        }
    }
    showHand(false);
    stopAllRoutines();
    startRoutine(&IngridientTutorial::waitFor7sec);
}

bool IngridientTutorial::idleOrShowing() const {
    return isRunning("waitFor7sec") || isRunning("waitFor1sec") || isRunning("ShowTutorial") ||
           isRunning("ClickTutorial");
}

void IngridientTutorial::describe(platform::ClassBuilder<IngridientTutorial>& c) {
    describeHand(c);
    c.field("stopTutorial", &IngridientTutorial::stopTutorial)
        .field("startPoint", &IngridientTutorial::startPoint)
        .field("endPoint", &IngridientTutorial::endPoint)
        .field("cuttingFinished", &IngridientTutorial::cuttingFinished)
        .field("salt_pepper", &IngridientTutorial::salt_pepper)
        .field("salt_pepperOnStart", &IngridientTutorial::salt_pepperOnStart)
        .op("startTutorial", &IngridientTutorial::startTutorial)
        .routine("waitFor7sec", &IngridientTutorial::waitFor7sec)
        .routine("waitFor1sec", &IngridientTutorial::waitFor1sec)
        .routine("ShowTutorial", &IngridientTutorial::ShowTutorial)
        .routine("ClickTutorial", &IngridientTutorial::ClickTutorial);
}

} // namespace game
