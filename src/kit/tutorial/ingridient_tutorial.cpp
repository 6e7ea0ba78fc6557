#include "kit/tutorial/ingridient_tutorial.hpp"

#include "core/scene_flow/scene_names.hpp"
#include "kit/tutorial/tutorial_scene.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/image.hpp"
#include "stations/dough/dough_scene_controller.hpp"

namespace game {

using platform::Routine;

void IngridientTutorial::showHand(bool on) {
    if (image) image->setEnabled(on);
}

void IngridientTutorial::start() {
    image = platform::Ref<platform::Image>(object().get<platform::Image>());
    if (!CheckIfTutorialsEnabled()) {
        showHand(false);
        tuorialInThisSceneEnabled = false;
    }
}

void IngridientTutorial::update() {
    if (image && (!tutorialEnabled || !tuorialInThisSceneEnabled)) {
        showHand(false);
        counter = 0;
        object().setPosition(startPoint);
    }
}

bool IngridientTutorial::CheckIfTutorialsEnabled() const {
    return tutorialsEnabledInScene(engine());
}

void IngridientTutorial::setNewIngridientForTutorial(platform::Vec3 start, platform::SceneObject*,
                                                     bool sceneEntered) {
    if (!image) {
        image = platform::Ref<platform::Image>(object().get<platform::Image>());
        showHand(false);
    }
    object().setPosition(start);
    startPoint = start;
    if (engine().activeSceneName() != scenes::MakeDough) return;
    auto* c = DoughSceneController::of(engine());
    endPoint = c ? c->fillPoint : platform::Ref<platform::SceneObject>();
    if (!sceneEntered) {
        counter = 0;
        return;
    }
    showHand(true);
    startRoutine("ShowTutorial");
}

void IngridientTutorial::startTutorial() {
    stopTutorial = false;
    startRoutine("waitFor1sec");
}

Routine IngridientTutorial::idleWait(int threshold) {
    if (!CheckIfTutorialsEnabled()) co_return;
    counter = 0;
    if (stopTutorial || !tuorialInThisSceneEnabled) co_return;
    showHand(false);
    while (counter < threshold) {
        co_await platform::seconds(1);
        if (tutorialEnabled) ++counter;
    }
    if (counter == threshold && !stopTutorial) chooseHint();
}

Routine IngridientTutorial::waitFor7sec() {
    return idleWait(7);
}
Routine IngridientTutorial::waitFor1sec() {
    return idleWait(1);
}

void IngridientTutorial::chooseHint() {
    // Only the sauce scene has shakers and pieces to cut; the dough scene
    // always carries the ingredient to the bowl.
    if (salt_pepper || (!cuttingFinished && engine().activeSceneName() == "MakeSauce"))
        startRoutine("ClickTutorial");
    else
        startRoutine("ShowTutorial");
}

Routine IngridientTutorial::ShowTutorial() {
    if (stopTutorial || !tuorialInThisSceneEnabled) co_return;
    object().setPosition(startPoint);
    showHand(true);
    float t = 0;
    counter = 0;
    co_await platform::seconds(1);
    while (t < 1.5f) {
        t += time().delta();
        co_await platform::endOfFrame();
        const platform::Vec3 end = endPoint ? endPoint->position() : startPoint;
        object().setPosition(platform::lerpClamped(startPoint, end, 1.5f * t));
    }
    showHand(false);
    startRoutine("waitFor7sec");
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
    startRoutine("waitFor7sec");
}

void IngridientTutorial::describe(platform::ClassBuilder<IngridientTutorial>& c) {
    c.field("counter", &IngridientTutorial::counter)
        .field("tuorialInThisSceneEnabled", &IngridientTutorial::tuorialInThisSceneEnabled)
        .field("tutorialEnabled", &IngridientTutorial::tutorialEnabled)
        .field("stopTutorial", &IngridientTutorial::stopTutorial)
        .field("image", &IngridientTutorial::image)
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
