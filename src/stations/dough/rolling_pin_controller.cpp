/*
 * Turns drags of the pin into Stretch calls on the StretchDought of its parent object, so the pin
 * has to be a direct child of that panel. The trigger callbacks keep stretchingDough, which
 * decides whether a drag rolls or merely moves the pin. When the slider is full, Stretch calls
 * back into endDragingAndBackToStartPositionAndDisable, which locks the pin and sends it home. The
 * end of that glide finds the slider full and swaps the pin for the shape list.
 */
#include "stations/dough/rolling_pin_controller.hpp"

#include "core/young/young_players.hpp"
#include "kit/tutorial/dough_stretch_tutorial.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/glide.hpp"
#include "platform/input/finger_follow.hpp"
#include "platform/input/slider.hpp"
#include "sound/sound_manager.hpp"
#include "stations/dough/dough_scene_controller.hpp"
#include "stations/dough/stretch_dought.hpp"

namespace game {

using platform::Routine;

namespace {

DoughStretchTutorial* hintOf(platform::Engine& e) {
    auto* c = DoughSceneController::of(e);
    return c ? c->stretchHint() : nullptr;
}

StretchDought* stretchOf(const platform::Ref<platform::SceneObject>& panel) {
    return panel ? panel->get<StretchDought>() : nullptr;
}

} // namespace

// An exact comparison, so it relies on the slider stopping at 1 and not going past it.
bool RollingPinController::sliderFull() const {
    auto* s = stretchOf(stretchPanel);
    return s && s->slider && s->slider->value() == 1.0f;
}

void RollingPinController::start() {
    topy = platform::Ref<platform::SceneObject>(engine().find("topy"));
    // startPos is static, so the pin that starts last sets the home for all of them.
    startPos = object().position();
    stretchPanel = platform::Ref<platform::SceneObject>(object().parent());
    canDrag = true;
}

void RollingPinController::onBeginDrag(platform::PointerEvent&) {
    // Travel is measured from where this drag begins, so the glide home between two drags does not
    // count as rolling.
    travel.restart(object().position());
    if (auto* h = hintOf(engine())) h->tutorialEnabled = false;
}

void RollingPinController::onDrag(platform::PointerEvent& e) {
    if (learping || !canDrag) return;
    if (!platform::FingerFollow{topy}.follow(object(), e, object().position().z)) return;
    platform::Vec3 local = object().localPosition();
    // Following works in world space; this puts the pin back on its parent's plane.
    local.z = 0;
    object().setLocalPosition(local);
    // For the youngest players a step is a stretch of rolling over the dough.
    const int steps = youngPlayers(engine()) ? travel.moveTo(object().position(), stretchingDough) : 1;
    // Tested after the steps are counted, so movement beside the dough is still reported to
    // travel.
    if (!stretchingDough) return;
    // canDrag is tested before each step because Stretch can clear it. If three steps are due and
    // the first finds the slider full, the other two are dropped and the pin is not sent home
    // again.
    if (auto* s = stretchOf(stretchPanel))
        for (int i = 0; i < steps && canDrag; ++i) s->Stretch();
    // Enabled while rolling; onTriggerExit switches it off.
    if (SoundManager::musicOn == 1 && SoundManager::soundOn == 1)
        if (auto* src = object().get<platform::AudioSource>()) src->setEnabled(true);
}

void RollingPinController::onEndDrag(platform::PointerEvent&) {
    startRoutine(&RollingPinController::setRollOnStartPos);
    if (auto* h = hintOf(engine())) {
        h->counter = 0;
        h->tutorialEnabled = true;
    }
}

void RollingPinController::onTriggerEnter(const platform::Contact& c) {
    if (c.otherTag != "dough") return;
    stretchingDough = true;
    platform::Log::line("STRETCH");
}

void RollingPinController::onTriggerExit(const platform::Contact&) {
    stretchingDough = false;
    if (auto* src = object().get<platform::AudioSource>()) src->setEnabled(false);
}

Routine RollingPinController::setRollOnStartPos() {
    co_await platform::Glide(object(), startPos).rate(0.125f).forSeconds(1);
    learping = false;
    // Runs after every glide home, but the shape list appears only when the slider is full. After
    // an ordinary release the pin just waits for the next drag.
    if (sliderFull())
        if (auto* s = stretchOf(stretchPanel)) s->showScrollAndHideRollingPin();
}

void RollingPinController::endDragingAndBackToStartPositionAndDisable() {
    // learping blocks the drag during the glide, and setRollOnStartPos clears it at the end.
    // canDrag stays false after that, until start runs again.
    learping = true;
    startRoutine(&RollingPinController::setRollOnStartPos);
    canDrag = false;
}

void RollingPinController::onApplicationPause(bool paused) {
    if (!paused) return;
    // A pause skips the glide, so the step that normally follows it, showing the shape list for a
    // full slider, is done below as well.
    object().setPosition(startPos);
    if (auto* h = hintOf(engine())) {
        h->counter = 0;
        h->tutorialEnabled = true;
    }
    learping = false;
    if (sliderFull())
        if (auto* s = stretchOf(stretchPanel)) s->showScrollAndHideRollingPin();
}

// startPos is static and has no member pointer, so it is registered through a function instead of
// as a field.
void RollingPinController::describe(platform::ClassBuilder<RollingPinController>& c) {
    c.field("stretchPanel", &RollingPinController::stretchPanel)
        .field("stretchingDough", &RollingPinController::stretchingDough)
        .field("canDrag", &RollingPinController::canDrag)
        .field("learping", &RollingPinController::learping)
        .field("topy", &RollingPinController::topy)
        .shown("startPos", [](const RollingPinController&) { return RollingPinController::startPos; })
        .op("endDragingAndBackToStartPositionAndDisable",
            &RollingPinController::endDragingAndBackToStartPositionAndDisable)
        .routine("setRollOnStartPos", &RollingPinController::setRollOnStartPos);
}

} // namespace game
