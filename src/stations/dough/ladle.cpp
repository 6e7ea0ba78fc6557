/*
 * Stirs the filled bowl with a ladle that follows the finger once fillreadyforMixing is set. Over
 * the "fillRegion" trigger, drag events call the controller's Mix, while a routine that restarts
 * itself swaps the bowl picture and fades the dough shape in. mixing keeps that chain going, and
 * changeIngStarted keeps further drag events from starting another. Leaving the region stops the
 * routines; a release or a pause sends the ladle back to startPos and brings the hint's flag back
 * if the making panel is shown.
 */
#include "stations/dough/ladle.hpp"

#include "core/scene_flow/scene_names.hpp"
#include "kit/tutorial/ladle_tutorial.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/image.hpp"
#include "platform/view/camera.hpp"
#include "sound/sound_manager.hpp"
#include "stations/dough/dough_scene_controller.hpp"

#include <algorithm>

namespace game {

using platform::Routine;

namespace {

bool makingShown(DoughSceneController* c) {
    return c && c->doughMaking && c->doughMaking->activeInHierarchy();
}

// Hides the hint's parent whether the hint is being enabled or disabled. The flag alone records
// whether the hint may run again.
void setHint(DoughSceneController* c, bool enabled, bool resetCounter) {
    auto* h = c ? c->ladleHint() : nullptr;
    if (!h) return;
    h->tutorialEnabled = enabled;
    if (resetCounter) h->counter = 0;
    if (auto* parent = h->object().parent()) parent->setActive(false);
}

} // namespace

void Ladle::start() {
    topy = platform::Ref<platform::SceneObject>(engine().find("topy"));
    startPos = object().position();
    // The ladle changes the same picture that the ingredients filled, so the controller's
    // reference has to be set before this runs.
    if (auto* c = DoughSceneController::of(engine()))
        imageForChangeIngWhenMixing = c->imageAfterIngridientsInBowl;
}

void Ladle::onBeginDrag(platform::PointerEvent&) {
    object().setAsLastSibling();
    auto* c = DoughSceneController::of(engine());
    if (makingShown(c)) setHint(c, false, false);
}

void Ladle::onDrag(platform::PointerEvent& e) {
    learping = false;
    // Until the bowl is ready for mixing the ladle stays where it is, even under a moving finger.
    if (!fillreadyforMixing) return;
    auto* cam = platform::Camera::main(engine());
    if (!cam) return;
    const platform::Vec2 w = cam->screenToWorld(e.screen);
    // With no marker the finger's own height becomes the limit, so nothing is cut off.
    const float top = topy ? topy->position().y : w.y;
    object().setPosition({w.x, std::min(w.y, top), startPos.z});
    if (!fillMixing) return;
    // Runs per drag event, so mixing advances with movement; a ladle held still over the bowl adds
    // nothing.
    if (auto* c = DoughSceneController::of(engine())) c->Mix();
    // The source is enabled here and disabled in onTriggerExit, so the sound is tied to the region
    // rather than to the drag.
    if (soundOn && SoundManager::musicOn == 1 && SoundManager::soundOn == 1)
        if (auto* src = object().get<platform::AudioSource>()) src->setEnabled(true);
    mixing = true;
    // Drag events arrive in quick succession; without this flag each of them would start another
    // chain of picture changes.
    if (!changeIngStarted) {
        changeIngStarted = true;
        startRoutine("waitForSecAndChangeSpriteInBowlWhenMixing");
    }
}

void Ladle::onEndDrag(platform::PointerEvent&) {
    learping = true;
    startRoutine("setRollOnStartPos");
    // Released over the stretch panel: the making panel's state is left as it is.
    if (!resumeHint()) return;
    changeIngStarted = false;
}

// Returns false only when there is a controller whose making panel is not shown. With no
// controller it returns true, so onEndDrag still clears changeIngStarted.
bool Ladle::resumeHint() {
    auto* c = DoughSceneController::of(engine());
    if (!c) return true;
    if (!makingShown(c)) return false;
    setHint(c, true, true);
    return true;
}

void Ladle::onTriggerEnter(const platform::Contact& c) {
    if (c.otherTag != "fillRegion") return;
    // The picture chain can start on contact, before the next drag event arrives.
    fillMixing = mixing = soundOn = true;
    if (!changeIngStarted) {
        changeIngStarted = true;
        startRoutine("waitForSecAndChangeSpriteInBowlWhenMixing");
    }
}

void Ladle::onTriggerExit(const platform::Contact& c) {
    if (c.otherTag != "fillRegion") return;
    soundOn = mixing = changeIngStarted = fillMixing = false;
    learping = true;
    // Ends the picture chain in the middle of its wait, and also a running return to startPos.
    stopAllRoutines();
    if (auto* src = object().get<platform::AudioSource>()) src->setEnabled(false);
}

// One run waits 0.3 seconds, shows one picture and starts the next run. The chain ends at this
// test once mixing is false.
Routine Ladle::waitForSecAndChangeSpriteInBowlWhenMixing() {
    if (!mixing) co_return;
    co_await platform::seconds(0.3f);
    const int count = static_cast<int>(ingridientsWhenMixing.size());
    // Wraps around: three pictures are shown as 0, 1, 2, 0 and so on.
    if (indexForIngridientsWhenMixing == count) indexForIngridientsWhenMixing = 0;
    auto& image = imageForChangeIngWhenMixing;
    // mixing is tested again because it can change during the wait. An empty list skips the
    // picture, but the fade below still runs.
    if (mixing && image && count > 0) {
        if (indexForIngridientsWhenMixing >= count) indexForIngridientsWhenMixing = 0;
        image->sprite = ingridientsWhenMixing[static_cast<std::size_t>(indexForIngridientsWhenMixing)];
    }
    if (image) {
        const platform::Color col = image->color;
        auto* c = DoughSceneController::of(engine());
        if (c && c->DoughShapeInBowl)
            if (auto* d = c->DoughShapeInBowl->get<platform::Image>()) d->color.a += 0.3f;
        // The dough shape gains 0.3 a run and goes from 0 to full in four runs, about 1.2 seconds.
        // The bowl picture loses 0.035 a run, so from 1 it needs 29 runs, nearly nine seconds.
        image->color = {col.r, col.g, col.b, col.a - 0.035f};
    }
    indexForIngridientsWhenMixing += 1;
    startRoutine("waitForSecAndChangeSpriteInBowlWhenMixing");
}

Routine Ladle::setRollOnStartPos() {
    learping = true;
    for (float t = 0;;) {
        t += time().delta();
        co_await platform::endOfFrame();
        // A factor of 1 lands on startPos in the first frame; the remaining frames, up to two
        // seconds, hold the ladle there.
        object().setPosition(platform::lerpClamped(object().position(), startPos, 1));
        if (t >= 2) break;
    }
    learping = false;
}

void Ladle::onApplicationPause(bool paused) {
    if (!paused) return;
    learping = true;
    // Goes home at once, with no routine. The result of resumeHint is dropped, as changeIngStarted
    // is cleared here in either case.
    object().setPosition(startPos);
    (void)resumeHint();
    changeIngStarted = false;
}

void Ladle::setonstart() {
    startRoutine("setRollOnStartPos");
    // Locks the ladle against further drags. setRollOnStartPos does not read this flag, so the
    // return still runs.
    fillreadyforMixing = false;
}

// The routine names have to match the strings given to startRoutine above.
void Ladle::describe(platform::ClassBuilder<Ladle>& c) {
    c.field("startPos", &Ladle::startPos)
        .field("fillreadyforMixing", &Ladle::fillreadyforMixing)
        .field("fillMixing", &Ladle::fillMixing)
        .field("learping", &Ladle::learping)
        .field("ingridientsWhenMixing", &Ladle::ingridientsWhenMixing)
        .field("imageForChangeIngWhenMixing", &Ladle::imageForChangeIngWhenMixing)
        .field("soundOn", &Ladle::soundOn)
        .field("indexForIngridientsWhenMixing", &Ladle::indexForIngridientsWhenMixing)
        .field("mixing", &Ladle::mixing)
        .field("changeIngStarted", &Ladle::changeIngStarted)
        .field("topy", &Ladle::topy)
        .op("setonstart", &Ladle::setonstart)
        .routine("setRollOnStartPos", &Ladle::setRollOnStartPos)
        .routine("waitForSecAndChangeSpriteInBowlWhenMixing",
                 &Ladle::waitForSecAndChangeSpriteInBowlWhenMixing);
}

} // namespace game
