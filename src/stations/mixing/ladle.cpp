/*
 * Turns drags of the ladle into mixing steps for the station and changes the bowl picture while it
 * stirs. The ladle follows the finger only once fillreadyforMixing is set, and a drag step counts
 * only while the bowl's trigger holds fillMixing. For the youngest players the steps come from
 * distance travelled and each one changes the picture; for others a routine changes it on a timer.
 * The trigger and drag handlers share the flags that start and stop that routine and the sound.
 * Release and pause both send the ladle home and bring back the hint.
 */
#include "stations/mixing/ladle.hpp"

#include "core/young/young_players.hpp"
#include "kit/tutorial/ladle_tutorial.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/glide.hpp"
#include "platform/input/finger_follow.hpp"
#include "platform/render/image.hpp"
#include "sound/sound_manager.hpp"
#include "stations/mixing/mixing_station.hpp"

namespace game {

using platform::Routine;

namespace {

bool mixingShown(MixingStation* s) {
    return s && s->mixingPanelOpen();
}

// The hint is drawn by its parent, which the ladle keeps hidden.
void setHint(MixingStation* s, bool enabled, bool resetCounter) {
    // Without a station or a hint this does nothing. The counter is reset on release and pause but
    // kept when a drag begins.
    auto* h = s ? s->ladleHint() : nullptr;
    if (!h) return;
    h->tutorialEnabled = enabled;
    if (resetCounter) h->counter = 0;
    if (auto* parent = h->object().parent()) parent->setActive(false);
}

} // namespace

void Ladle::start() {
    topy = platform::Ref<platform::SceneObject>(engine().find("topy"));
    startPos = object().position();
    // With no station the picture reference stays empty, and changeBowlPicture then only advances
    // its index.
    if (auto* s = MixingStation::of(engine()))
        imageForChangeIngWhenMixing = platform::Ref<platform::Image>(s->bowlPicture());
}

// Travel restarts at the grab point, so the way the ladle went home since the last drag is not
// counted as stirring.
void Ladle::onBeginDrag(platform::PointerEvent&) {
    object().setAsLastSibling();
    travel.restart(object().position());
    auto* s = MixingStation::of(engine());
    if (mixingShown(s)) setHint(s, false, false);
}

void Ladle::onDrag(platform::PointerEvent& e) {
    learping = false;
    if (!fillreadyforMixing) return;
    platform::FingerFollow{topy}.follow(object(), e, startPos.z);
    // For the youngest players a step is a stretch of travel in the bowl, and
    // each step shows in the bowl picture; otherwise every drag step counts.
    const bool byTravel = youngPlayers(engine());
    // moveTo is called outside the bowl too, with fillMixing false, so that the last position
    // stays current and leftover travel is dropped. Otherwise the way to the bowl would count as
    // stirring on entry.
    const int steps = byTravel ? travel.moveTo(object().position(), fillMixing) : 1;
    if (!fillMixing) return;
    if (auto* s = MixingStation::of(engine()))
        for (int i = 0; i < steps && fillreadyforMixing; ++i) {
            // One drag event can earn several steps. The loop tests fillreadyforMixing again
            // before each, because setonstart clears it and the remaining steps must not reach the
            // station after that.
            s->Mix();
            if (byTravel) changeBowlPicture();
        }
    if (soundOn && SoundManager::musicOn == 1 && SoundManager::soundOn == 1)
        if (auto* src = object().get<platform::AudioSource>()) src->setEnabled(true);
    mixing = true;
    // Release clears changeIngStarted, so a drag resumed inside the bowl can start the picture
    // routine without a new trigger entry. Setting the flag keeps later drag steps from starting a
    // second one.
    if (!changeIngStarted && !byTravel) {
        changeIngStarted = true;
        startRoutine(&Ladle::waitForSecAndChangeSpriteInBowlWhenMixing);
    }
}

void Ladle::onEndDrag(platform::PointerEvent&) {
    learping = true;
    startRoutine(&Ladle::setRollOnStartPos);
    // Released where the mixing panel is not shown: its state is left as it is.
    if (!resumeHint()) return;
    changeIngStarted = false;
}

// Without a station this returns true, so onEndDrag still clears changeIngStarted.
bool Ladle::resumeHint() {
    auto* s = MixingStation::of(engine());
    if (!s) return true;
    if (!mixingShown(s)) return false;
    // setHint hides the parent first; it is shown again below only if the ladle is still armed and
    // the hints are on both for the station and for this scene.
    setHint(s, true, true);
    // Let go before the bowl is mixed: the hint comes back when the child idles.
    if (auto* h = s->ladleHint();
        h && fillreadyforMixing && s->hintsEnabled() && h->tuorialInThisSceneEnabled) {
        if (auto* parent = h->object().parent()) parent->setActive(true);
        h->resumeIdle();
    }
    return true;
}

// Entry only opens the gate: Mix() is called from onDrag, so a ladle resting in the bowl adds no
// steps.
void Ladle::onTriggerEnter(const platform::Contact& c) {
    if (c.otherTag != "fillRegion") return;
    fillMixing = mixing = soundOn = true;
    if (!changeIngStarted && !youngPlayers(engine())) {
        changeIngStarted = true;
        startRoutine(&Ladle::waitForSecAndChangeSpriteInBowlWhenMixing);
    }
}

void Ladle::onTriggerExit(const platform::Contact& c) {
    if (c.otherTag != "fillRegion") return;
    soundOn = mixing = changeIngStarted = fillMixing = false;
    learping = true;
    // Ends the pending picture change at once instead of after its 0.3 s wait. With
    // changeIngStarted cleared above, the next entry can start a new one.
    stopAllRoutines();
    if (auto* src = object().get<platform::AudioSource>()) src->setEnabled(false);
}

// Each run makes one change and starts the next run, so the chain ends at the first run that finds
// mixing false.
Routine Ladle::waitForSecAndChangeSpriteInBowlWhenMixing() {
    if (!mixing) co_return;
    co_await platform::seconds(0.3f);
    changeBowlPicture();
    startRoutine(&Ladle::waitForSecAndChangeSpriteInBowlWhenMixing);
}

void Ladle::changeBowlPicture() {
    const int count = static_cast<int>(ingridientsWhenMixing.size());
    // The index is left one past the picture shown and wraps here: with three pictures the order
    // is 0, 1, 2, then 3 becomes 0.
    if (indexForIngridientsWhenMixing == count) indexForIngridientsWhenMixing = 0;
    auto& image = imageForChangeIngWhenMixing;
    if (mixing && image && count > 0) {
        // Catches an index beyond the end, as when the list was replaced by a shorter one: index 5
        // with three pictures starts over at 0.
        if (indexForIngridientsWhenMixing >= count) indexForIngridientsWhenMixing = 0;
        image->sprite = ingridientsWhenMixing[static_cast<std::size_t>(indexForIngridientsWhenMixing)];
    }
    // The station is told even if no sprite was swapped, for instance with an empty list, so its
    // fades go on.
    if (image)
        if (auto* s = MixingStation::of(engine())) s->mixingPictureChanged(*image);
    indexForIngridientsWhenMixing += 1;
}

// Home at once, and held there for two seconds.
Routine Ladle::setRollOnStartPos() {
    learping = true;
    co_await platform::Glide(object(), startPos).ease(1).forSeconds(2);
    learping = false;
}

// Only going into pause matters. The ladle is put home directly, without the routine, and the hint
// is resumed as on release.
void Ladle::onApplicationPause(bool paused) {
    if (!paused) return;
    learping = true;
    object().setPosition(startPos);
    (void)resumeHint();
    changeIngStarted = false;
}

// Disarms the ladle as well as sending it home: later drags return early in onDrag until
// fillreadyforMixing is set again.
void Ladle::setonstart() {
    startRoutine(&Ladle::setRollOnStartPos);
    fillreadyforMixing = false;
}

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
