/*
 * Lets the player drag the sauce bowl over the plate, with a stream and a sound while the two
 * touch. The first drag step only arms painting, through a flag kept in the station's controller;
 * later steps tilt and move the bowl. Release sends an armed bowl gliding home. That glide and the
 * drag both write the position, so a new grab or a pause stops the glide first. A separate
 * routine, begun at start, keeps turning the stream's frames.
 */
#include "stations/paint/bowl_with_sauce_paint.hpp"

#include "kit/tutorial/paint_tutorial.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/glide.hpp"
#include "platform/input/finger_follow.hpp"
#include "platform/render/image.hpp"
#include "platform/render/resource_codecs.hpp"
#include "sound/sound_manager.hpp"
#include "stations/paint/brush_controller.hpp"
#include "stations/paint/paint_sauce_scene_controller.hpp"

namespace game {

using platform::Routine;

namespace {

PaintSauceSceneController* stationOf(platform::Engine& e) {
    return PaintSauceSceneController::of(e);
}

// Null when there is no controller or its tutorial reference is empty, so callers test the result.
platform::SceneObject* hintObject(platform::Engine& e) {
    auto* c = stationOf(e);
    return c ? c->tutorial.get() : nullptr;
}

// The hint shows again and counts afresh.
void wakeHint(platform::Engine& e) {
    auto* o = hintObject(e);
    if (!o) return;
    o->setActive(true);
    if (auto* h = o->get<PaintTutorial>()) h->startTimer();
}

} // namespace

void bowlWithSaucePaint::start() {
    topy = platform::Ref<platform::SceneObject>(engine().find("topy"));
    startPos = object().position();
    startRoutine(&bowlWithSaucePaint::changeImageOFsauce);
}

bool bowlWithSaucePaint::armed() const {
    auto* c = stationOf(engine());
    return c && c->btnPaintPressed;
}

// Without a controller nothing is armed, and the bowl stays where it is however long it is
// dragged. The brush is set up only after the flag is set, and only if Canvas carries one.
void bowlWithSaucePaint::arm() {
    auto* c = stationOf(engine());
    if (!c) return;
    c->btnPaintPressed = true;
    if (auto* canvas = engine().find("Canvas"))
        if (auto* brush = canvas->get<BrushController>()) brush->setUpBrush();
}

void bowlWithSaucePaint::showStream(bool on) {
    if (sauceImage) sauceImage->setActive(on);
}

void bowlWithSaucePaint::pouringSound(bool on) {
    if (auto* src = object().get<platform::AudioSource>()) src->setEnabled(on);
}

void bowlWithSaucePaint::onBeginDrag(platform::PointerEvent&) {
    if (auto* o = hintObject(engine())) o->setActive(false);
    // A new grab ends the glide home, or the two would pull the bowl apart.
    stopRoutine("putBowlWithSauceBack");
}

void bowlWithSaucePaint::onDrag(platform::PointerEvent& e) {
    tutorialEnabled = false;
    draging = true;
    // The arming step ends here, so the bowl starts to follow the finger with the next drag event.
    if (!armed()) {
        arm();
        return;
    }
    // Set on every step, because the way home and a pause both turn the bowl back to 0.
    object().setRotation(kTilt);
    platform::FingerFollow{topy}.follow(object(), e, object().position().z);
}

void bowlWithSaucePaint::onEndDrag(platform::PointerEvent&) {
    // onDrag clears tutorialEnabled, so after a real drag the hint stays hidden unless the flag
    // has been set again since.
    if (tutorialEnabled) wakeHint(engine());
    pouringSound(false);
    // A bowl that was never armed has not left its place and needs no glide.
    if (armed()) startRoutine(&bowlWithSaucePaint::putBowlWithSauceBack);
    showStream(false);
    draging = false;
}

void bowlWithSaucePaint::onTriggerEnter(const platform::Contact& c) {
    if (c.otherName != "Plate") return;
    showStream(true);
    // The stream shows on contact in any case; the sound also needs both sound settings to be 1.
    if (SoundManager::musicOn == 1 && SoundManager::soundOn == 1) pouringSound(true);
}

void bowlWithSaucePaint::onTriggerExit(const platform::Contact&) {
    showStream(false);
    pouringSound(false);
}

void bowlWithSaucePaint::onApplicationPause(bool paused) {
    if (paused) pausedFunc();
}

void bowlWithSaucePaint::pausedFunc() {
    wakeHint(engine());
    // The glide is stopped before the position is reset, or it would go on moving the bowl
    // afterwards. Unlike a release, a pause puts the bowl home in one step.
    if (armed()) {
        stopRoutine("putBowlWithSauceBack");
        object().setRotation(0);
        object().setPosition(startPos);
    }
    showStream(false);
    draging = false;
}

// The stream's frames turn every 0.2 s, shown or not.
Routine bowlWithSaucePaint::changeImageOFsauce() {
    for (;;) {
        co_await platform::seconds(0.2f);
        // A frame number without a sprite leaves the picture as it is: with two sprites, number 2
        // changes nothing and sprite 1 stays for 0.4 s.
        if (counterForSptes >= 0 && counterForSptes < static_cast<int>(sprites.size()) && sauceImage)
            if (auto* img = sauceImage->get<platform::Image>())
                img->sprite = sprites[static_cast<std::size_t>(counterForSptes)];
        // The count runs 0, 1, 2 and back to 0, so sprites after the third are not shown.
        if (++counterForSptes > 2) counterForSptes = 0;
    }
}

// A third of the way left per second of the return, from wherever the bowl
// is, so it eases home; after a second it stops where it got to.
Routine bowlWithSaucePaint::putBowlWithSauceBack() {
    object().setRotation(0);
    co_await platform::Glide(object(), startPos).rate(1.0f / 3).forSeconds(1);
}

// The name given to putBowlWithSauceBack is the string that onBeginDrag and pausedFunc pass to
// stopRoutine; keep them the same when renaming.
void bowlWithSaucePaint::describe(platform::ClassBuilder<bowlWithSaucePaint>& c) {
    c.field("startPos", &bowlWithSaucePaint::startPos)
        .field("draging", &bowlWithSaucePaint::draging)
        .field("sprites", &bowlWithSaucePaint::sprites)
        .field("counterForSptes", &bowlWithSaucePaint::counterForSptes)
        .field("sauceImage", &bowlWithSaucePaint::sauceImage)
        .field("topy", &bowlWithSaucePaint::topy)
        .field("tutorialEnabled", &bowlWithSaucePaint::tutorialEnabled)
        .op("pausedFunc", &bowlWithSaucePaint::pausedFunc)
        .routine("changeImageOFsauce", &bowlWithSaucePaint::changeImageOFsauce)
        .routine("putBowlWithSauceBack", &bowlWithSaucePaint::putBowlWithSauceBack);
}

} // namespace game
