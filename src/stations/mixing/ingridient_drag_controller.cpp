/*
 * Handles an ingredient on any table that has a MixingStation: the station names the due slot and
 * the pouring point, and is told when an ingredient is grabbed, poured and done. A caught drag
 * runs through reachFillPoint, fillBowl and goBack to fillBowlAndPrepareNextIng, while a missed
 * one glides home and reports nothing. Where the station cuts and shakes, a tap on the due slot
 * moves a shaker over the bowl or opens the cutting, and salt_pepper_finished sends the shaker
 * home by the same route as a poured ingredient. Without a station these steps mostly do nothing.
 */
#include "stations/mixing/ingridient_drag_controller.hpp"

#include "core/catalogue_codecs.hpp"
#include "kit/effects/due_glow.hpp"
#include "kit/effects/young_feedback.hpp"
#include "kit/tutorial/ingridient_tutorial.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/glide.hpp"
#include "platform/input/finger_follow.hpp"
#include "sound/sound_manager.hpp"
#include "platform/render/image.hpp"
#include "stations/mixing/mixing_station.hpp"
#include "stations/mixing/shaker.hpp"

namespace game {

using platform::Routine;

bool IngridientDragController::panelOpen() const {
    auto* s = MixingStation::of(engine());
    return s && s->ingredientPanelOpen();
}

IngridientTutorial* IngridientDragController::hint() const {
    auto* s = MixingStation::of(engine());
    return s ? s->ingridientHint() : nullptr;
}

platform::SceneObject* IngridientDragController::hintObject() const {
    auto* h = hint();
    return h ? &h->object() : nullptr;
}

void IngridientDragController::start() {
    const bool oil = object().name().find("Oil") != std::string::npos;
    // Names containing "Oil" use their own height marker, "topy2"; FingerFollow gets the marker on
    // later drags.
    topy = platform::Ref<platform::SceneObject>(engine().find(oil ? "topy2" : "topy"));
    animator = platform::Ref<platform::Animator>(object().get<platform::Animator>());
    startPos = object().position();
    // If the station has no shaker bowl, the bowl reference keeps the value it already had.
    if (auto* s = MixingStation::of(engine()))
        if (auto* b = s->shakerBowl()) bowl = platform::Ref<platform::SceneObject>(b);
    DueGlow::ensureIn(engine());
}

// Without a station no slot counts as wrong, so no wrong-slot feedback is given.
bool IngridientDragController::notDue() const {
    auto* s = MixingStation::of(engine());
    return s && index != s->dueIngredient();
}

void IngridientDragController::onBeginDrag(platform::PointerEvent&) {
    // A new grab ends the glide home of a missed drag, which would otherwise
    // snap the ingredient back to its slot after the bowl has caught it.
    stopRoutine("MoveBackIngridientOnStartPlace2");
    // Stopping the glide also skips its line that clears this flag. Left set, it would make the
    // bowl ignore the new drag.
    returnStreightToStart = false;
    // Saved before the station hears of the drag, so a change of order made there cannot alter the
    // place that is restored later.
    siblingsIndex = object().siblingIndex();
    // This is feedback and does not end the grab; enabledForDrag is what keeps a locked slot in
    // place.
    if (notDue()) notThisOne(engine(), object());
    if (auto* s = MixingStation::of(engine())) s->ingredientDragBegan(*this);
}

void IngridientDragController::onDrag(platform::PointerEvent& e) {
    if (!enabledForDrag || learping || salt_or_pepper) return;
    platform::FingerFollow{topy}.follow(object(), e, object().position().z);
}

void IngridientDragController::onEndDrag(platform::PointerEvent&) {
    // A caught ingredient is locked by then, so its release leaves the pouring glide alone.
    if (!bowlCollEntered && enabledForDrag)
        startRoutine(&IngridientDragController::MoveBackIngridientOnStartPlace2);
    if (panelOpen()) {
        if (auto* h = hint()) {
            h->tutorialEnabled = true;
            h->counter = 5;
            // Missed the bowl, or grabbed one that is not due: the hint comes
            // back when the child idles, as long as something is still due.
            if (!bowlCollEntered && somethingDue()) {
                h->stopTutorial = false;
                h->resumeIdle();
            }
        }
        // Closes the bowl to an ingredient on its way home. If no glide was started, the next grab
        // clears the flag.
        returnStreightToStart = true;
    }
}

// Looks at the due slot, not at this one. It is false if that slot has no ingredient or is locked,
// for instance because the bowl has just caught it.
bool IngridientDragController::somethingDue() const {
    auto* s = MixingStation::of(engine());
    auto* o = s ? s->tableSlot(s->dueIngredient()) : nullptr;
    auto* due = o ? o->get<IngridientDragController>() : nullptr;
    return due && due->enabledForDrag;
}

void IngridientDragController::onTriggerEnter(const platform::Contact& c) {
    // The last test keeps an ingredient that merely crosses the bowl on its way home from being
    // poured.
    if (c.otherTag != "bowl" || !enabledForDrag || returnStreightToStart) return;
    if (auto* h = hint()) h->stopTutorial = true;
    platform::Log::line("ENTERED IN BOWL");
    // Cleared before the routine starts, so another contact cannot start a second pour and
    // onTriggerExit leaves bowlCollEntered set.
    enabledForDrag = false;
    scattering = false;
    learping = true;
    bowlCollEntered = true;
    startRoutine(&IngridientDragController::reachFillPoint);
}

void IngridientDragController::onTriggerExit(const platform::Contact& c) {
    if (c.otherTag == "bowl" && enabledForDrag) bowlCollEntered = false;
}

Routine IngridientDragController::reachFillPoint() {
    enabledForDrag = false;
    auto* station = MixingStation::of(engine());
    // The fallback when the station gives no pouring point: the ingredient stays about where it
    // was caught.
    platform::Vec3 target = object().position();
    if (auto* p = station ? station->pouringPoint() : nullptr) target = p->position();
    // With the pouring point at (2, 5) and a shift of 1.5, water aims for (3.5, 5); other
    // ingredients aim for (2, 4).
    if (water && station) target.x += station->waterPourShift();
    if (!water) target.y -= 1;
    // About two seconds, slowing as it nears the point.
    co_await platform::Glide(object(), target).rate(0.125f).forSeconds(2);
    // Shakers stop here and get no pouring clip.
    if (salt_or_pepper) co_return;
    if (animator) {
        // goBack leaves the animator disabled, so enabling has to come before play.
        animator->setEnabled(true);
        animator->play(ingridient.name == "oregano" ? "oregano" : "action");
    }
}

void IngridientDragController::fillBowl() {
    if (auto* s = MixingStation::of(engine())) s->ingredientPoured(*this);
    // The hint stays hidden during the pour; goBack or salt_pepper_finished shows it again.
    if (auto* h = hintObject()) h->setActive(false);
}

void IngridientDragController::fillBowlWithTomatosOrGarlic() {
    if (salt_or_pepper) return;
    // Compared with the whole object name, so "tomato2" would drop no pieces.
    if (object().name() == "tomato") startRoutine(&IngridientDragController::fillWithTomatos);
    if (object().name() == "garlic") startRoutine(&IngridientDragController::fillWithGarlics);
}

// Shows the pieces under the holder's first child one after another, with gap seconds before each:
// ten pieces at 0.02 take about 0.2 seconds.
Routine IngridientDragController::dropPieces(const char* holder, float gap) {
    auto* h = engine().find(holder);
    platform::Ref<platform::SceneObject> pieces(h ? h->child(0) : nullptr);
    if (!pieces) co_return;
    // The group is activated first, because pieces under an inactive parent would stay hidden.
    pieces->setActive(true);
    for (std::size_t i = 0; pieces && i < pieces->childCount(); ++i) {
        co_await platform::seconds(gap);
        // The group can disappear during the wait, so the reference is tested again before it is
        // used.
        if (!pieces) co_return;
        if (auto* piece = pieces->child(i)) piece->setActive(true);
    }
}

Routine IngridientDragController::fillWithTomatos() {
    // Not a coroutine itself; it passes the routine of dropPieces on to whoever starts it.
    return dropPieces("TomatosInBowl", 0.02f);
}
Routine IngridientDragController::fillWithGarlics() {
    return dropPieces("GarlicsInBowl", 0.04f);
}

namespace {
void playBowl(platform::Engine& engine, const char* name) {
    if (auto* o = engine.find(name))
        if (auto* a = o->get<platform::Animator>()) a->play("bowl");
}
} // namespace

void IngridientDragController::fillWithOregano() {
    auto* s = MixingStation::of(engine());
    // Oregano needs a station that cuts and shakes, while fillWithOil plays without asking the
    // station.
    if (s && s->cutsAndShakes()) playBowl(engine(), "OreganoInBowl");
}

void IngridientDragController::fillWithOil() {
    playBowl(engine(), "OilInBowl");
}

void IngridientDragController::startSound() {
    if (SoundManager::musicOn == 1 && SoundManager::soundOn == 1)
        if (auto* src = object().get<platform::AudioSource>()) {
            // The sound repeats until stopSound is called.
            src->loop = true;
            src->play();
        }
}

void IngridientDragController::stopSound() {
    if (auto* src = object().get<platform::AudioSource>()) src->stop();
}

void IngridientDragController::goBack() {
    if (auto* h = hintObject()) h->setActive(true);
    if (animator) animator->setEnabled(false);
    // The glide moves the position only, so the tilt has to be reset separately.
    object().localRotation = 0;
    startRoutine(&IngridientDragController::MoveBackIngridientOnStartPlace);
}

// Both ways home: eased for a second, then exactly on the slot.
Routine IngridientDragController::glideHome() {
    // The easing only approaches the slot; snapAtEnd closes the remaining gap.
    co_await platform::Glide(object(), startPos).rate(0.125f).forSeconds(1).snapAtEnd();
    // Drags stay blocked until the ingredient is exactly on its slot.
    learping = false;
}

Routine IngridientDragController::MoveBackIngridientOnStartPlace() {
    co_await glideHome();
    co_await platform::seconds(0.2f);
    object().setSiblingIndex(siblingsIndex);
    // Called after the glide and a short pause, so the station hears that the slot is done when
    // the ingredient is already home.
    fillBowlAndPrepareNextIng();
}

Routine IngridientDragController::MoveBackIngridientOnStartPlace2() {
    co_await glideHome();
    // Lets the bowl catch the ingredient again. A new grab during the glide stops this routine
    // first and clears the flag itself.
    returnStreightToStart = false;
    co_await platform::seconds(1);
}

// Where things are cut and shaken, a tap on the due slot does its work:
// a shaker goes over the bowl, an ingredient still to cut goes to the board.
void IngridientDragController::onPointerClick(platform::PointerEvent&) {
    // Comes before the test for cutting and shaking, so a wrong tap gets its feedback at any
    // station.
    if (notDue()) notThisOne(engine(), object());
    auto* s = MixingStation::of(engine());
    if (!s || !s->cutsAndShakes() || index != s->dueIngredient()) return;
    // A shaker is handled first, whatever its remaining cuts. An ingredient with no cuts left
    // takes neither branch, so a tap on it does nothing and it is left to be dragged.
    if (salt_or_pepper) {
        platform::Log::line("Click salt");
        startRoutine(&IngridientDragController::MoveSaltOrPepperToBowlPos);
        if (auto* h = hint()) {
            h->counter = 5;
            h->salt_pepper = false;
        }
    } else if (RemainingCutts > 0) {
        platform::Log::line("Click cut");
        s->openCutting(*this);
    }
}

// Over the bowl after a third of a second; a second tap only shows the ring.
Routine IngridientDragController::MoveSaltOrPepperToBowlPos() {
    if (enabledForDrag) {
        // Cleared before the wait, so a tap during the glide skips the move and does not start it
        // again from the slot.
        enabledForDrag = false;
        // The bowl's second child marks where the shaker is held. Without it the target is
        // startPos and the shaker stays on its slot.
        auto* held = bowl ? bowl->child(1) : nullptr;
        const platform::Vec3 target = held ? held->position() : startPos;
        // Measured from the fixed startPos, the move is complete when 3 * t reaches 1, at a third
        // of a second. The routine still waits out the full second before it calls overTheBowl.
        co_await platform::Glide(object(), target).from(startPos).rate(3).forSeconds(1);
    }
    if (auto* shaker = object().get<Shaker>()) shaker->overTheBowl();
    if (auto* h = hint()) h->counter = 6;
}

void IngridientDragController::salt_pepper_finished() {
    platform::Log::line("salt_pepper_finished");
    auto* shaker = object().get<Shaker>();
    if (salt_or_pepper && shaker) shaker->putAway();
    auto* h = hint();
    if (h) h->counter = 5;
    auto* s = MixingStation::of(engine());
    if (s && s->cutsAndShakes()) {
        // The station moves on here, before the shaker is home. The glide started below still ends
        // in ingredientInBowl for the same slot, so the station gets both calls.
        s->nextSlotDue(*this);
        if (shaker) shaker->putAway();
        enabledForDrag = false;
        if (h) {
            // The hint's object comes back, but its picture stays off for now.
            if (h->image) h->image->setEnabled(false);
            h->object().setActive(true);
        }
    }
    // Sent home even without a station or a shaker, so the ingredient does not stay over the bowl.
    startRoutine(&IngridientDragController::MoveBackIngridientOnStartPlace);
}

void IngridientDragController::fillBowlAndPrepareNextIng() {
    if (auto* s = MixingStation::of(engine())) s->ingredientInBowl(*this);
}

void IngridientDragController::onApplicationPause(bool paused) {
    if (!paused) return;
    // An ingredient already caught by the bowl is left where it is, so its pour can carry on.
    if (!bowlCollEntered && enabledForDrag) object().setPosition(startPos);
    if (panelOpen()) {
        if (auto* h = hint()) {
            h->tutorialEnabled = true;
            h->counter = 0;
        }
        // Keeps the bowl from catching the ingredient until the next grab or the end of a running
        // glide home.
        returnStreightToStart = true;
    }
}

// onBeginDrag stops MoveBackIngridientOnStartPlace2 by its registered name, so that string and the
// one here have to stay the same.
void IngridientDragController::describe(platform::ClassBuilder<IngridientDragController>& c) {
    c.field("water", &IngridientDragController::water)
        .field("scattering", &IngridientDragController::scattering)
        .field("animator", &IngridientDragController::animator)
        .field("startPos", &IngridientDragController::startPos)
        .field("learping", &IngridientDragController::learping)
        .field("bowlCollEntered", &IngridientDragController::bowlCollEntered)
        .field("index", &IngridientDragController::index)
        .field("enabledForDrag", &IngridientDragController::enabledForDrag)
        .field("ingridient", &IngridientDragController::ingridient)
        .field("RemainingCutts", &IngridientDragController::RemainingCutts)
        .field("salt_or_pepper", &IngridientDragController::salt_or_pepper)
        .field("bowl", &IngridientDragController::bowl)
        .field("returnStreightToStart", &IngridientDragController::returnStreightToStart)
        .field("labelName", &IngridientDragController::labelName)
        .field("topy", &IngridientDragController::topy)
        .field("siblingsIndex", &IngridientDragController::siblingsIndex)
        .op("fillBowl", &IngridientDragController::fillBowl)
        .op("startSound", &IngridientDragController::startSound)
        .op("stopSound", &IngridientDragController::stopSound)
        .op("goBack", &IngridientDragController::goBack)
        .op("fillBowlWithTomatosOrGarlic", &IngridientDragController::fillBowlWithTomatosOrGarlic)
        .op("fillWithOregano", &IngridientDragController::fillWithOregano)
        .op("fillWithOil", &IngridientDragController::fillWithOil)
        .op("salt_pepper_finished", &IngridientDragController::salt_pepper_finished)
        .op("fillBowlAndPrepareNextIng", &IngridientDragController::fillBowlAndPrepareNextIng)
        .routine("reachFillPoint", &IngridientDragController::reachFillPoint)
        .routine("MoveBackIngridientOnStartPlace", &IngridientDragController::MoveBackIngridientOnStartPlace)
        .routine("MoveBackIngridientOnStartPlace2", &IngridientDragController::MoveBackIngridientOnStartPlace2)
        .routine("MoveSaltOrPepperToBowlPos", &IngridientDragController::MoveSaltOrPepperToBowlPos)
        .routine("fillWithTomatos", &IngridientDragController::fillWithTomatos)
        .routine("fillWithGarlics", &IngridientDragController::fillWithGarlics);
}

} // namespace game
