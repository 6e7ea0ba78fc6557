/*
 * Runs the hint as a loop: an idle wait counts seconds in `counter`, `chooseHint` picks a routine,
 * and that routine ends by starting the next seven-second wait. The flags `salt_pepper`,
 * `salt_pepperOnStart` and `cuttingFinished` decide between carrying, pulsing and walking the
 * ring. `setNewIngridientForTutorial` feeds the loop with its end points and moves it on or back
 * by writing `counter`, which is shared with whichever wait is running. The ring walk is a chain
 * in which each routine hands the list of stars to the next.
 */
#include "kit/tutorial/ingridient_tutorial.hpp"

#include "kit/station/bowl_station.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/image.hpp"

#include <algorithm>

namespace game {

using platform::Routine;

void IngridientTutorial::start() {
    image = platform::Ref<platform::Image>(object().get<platform::Image>());
    // With the scene flag cleared, `idleWait` and `ShowTutorial` return at once and `update` keeps
    // the hand at rest.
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
    // Covers a call that comes before `start()` has fetched the image; the hand then begins
    // hidden.
    if (!image) {
        takeImage();
        showHand(false);
    }
    object().setPosition(start);
    startPoint = start;
    // Only a station that fills a bowl has ingredients to point at.
    auto* station = stationOf<BowlStation>(engine());
    if (!station) return;
    endPoint = platform::Ref<platform::SceneObject>(end);
    if (station->cutsAndShakes()) {
        pointAtCutOrShaken(*station, sceneEntered);
        return;
    }
    // Past the scene's entry only the count goes back to 0, so a wait that is already running
    // starts over. On entry the hand is shown without any wait.
    if (!sceneEntered) {
        counter = 0;
        return;
    }
    showHand(true);
    startRoutine(&IngridientTutorial::ShowTutorial);
}

// The hint comes a second after this; after a shaker, the one-second wait
// finds the count past its mark and no hint runs until a new wait starts.
void IngridientTutorial::pointAtCutOrShaken(BowlStation& station, bool sceneEntered) {
    counter = 6;
    const int due = station.dueIngredient();
    if (auto* slot = station.tableSlot(due)) {
        platform::Log::line(slot->name());
        object().setPosition(slot->position());
    }
    if (!sceneEntered) {
        stopAllRoutines();
        if (object().activeInHierarchy()) startRoutine(&IngridientTutorial::waitFor7sec);
        // `due - 1` is the ingredient before the due one; testing `due >= 1` first keeps the index
        // from becoming -1. The seven-second wait just started is dropped for the short one.
        if (due >= 1 && station.shakerAt(due - 1)) {
            stopAllRoutines();
            if (object().activeInHierarchy()) startRoutine(&IngridientTutorial::waitFor1sec);
        }
        // `idleWait` zeroes the counter as it begins, so 6 has to be written again after the
        // start. One more second then makes 7.
        counter = 6;
        return;
    }
    showHand(false);
    // Nothing left to cut: a shaker sets the flag that makes `chooseHint` pulse, while a finished
    // cut brings the table back and lets the carrying hint through.
    if (station.cutsLeft(due) <= 0) {
        if (station.shakerAt(due)) {
            salt_pepper = true;
        } else {
            cuttingFinished = true;
            station.showTable();
        }
    }
    // Back from the board, the table (and this hint with it) is shown again by now.
    if (object().activeInHierarchy()) startRoutine(&IngridientTutorial::waitFor7sec);
}

void IngridientTutorial::startTutorial() {
    stopTutorial = false;
    startRoutine(&IngridientTutorial::waitFor1sec);
}

// Shared body of both waits. They stay separate routines so that each runs under its own name,
// which `idleOrShowing` asks for.
Routine IngridientTutorial::idleWait(int threshold) {
    if (!CheckIfTutorialsEnabled()) co_return;
    counter = 0;
    if (stopTutorial || !tuorialInThisSceneEnabled) co_return;
    showHand(false);
    co_await countIdle(threshold, [this] { return tutorialEnabled; });
    // The count must match exactly: one that was cut short, or moved past the threshold from
    // outside, brings no hint. `stopTutorial` is tested again because it may have been set during
    // the wait.
    if (counter == threshold && !stopTutorial) chooseHint();
}

Routine IngridientTutorial::waitFor7sec() {
    return idleWait(7);
}
Routine IngridientTutorial::waitFor1sec() {
    return idleWait(1);
}

// Picks the hint from the flags as they stand when the wait ends. For example, with
// `salt_pepperOnStart` off, a cutting station with `cuttingFinished` false gets the pulse, and the
// same station with it true gets the carrying hand.
void IngridientTutorial::chooseHint() {
    // Where ingredients are cut and shaken, one still to cut gets the pulse.
    const BowlStation* station = stationOf<BowlStation>(engine());
    const bool cutting = station && station->cutsAndShakes();
    // A shaker: the pulse until it is tapped, then the walk round its ring.
    if (salt_pepperOnStart) {
        if (salt_pepper)
            startRoutine(&IngridientTutorial::ClickTutorial);
        else
            startSalt_pepper_tutorial();
        return;
    }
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
    // Tells the station that the due shaker is being pointed at, before the pulse begins.
    if (salt_pepper)
        if (auto* station = stationOf<BowlStation>(engine())) station->shakerHinted(station->dueIngredient());
    // The steps below add to the current scale, so each pulse has to begin from exactly 1.
    object().localScale = {1, 1, 1};
    showHand(true);
    float t = 0;
    counter = 0;
    while (t < 1) {
        t += time().delta();
        co_await platform::endOfFrame();
        auto& s = object().localScale;
        // The steps are per frame, not per second: at 60 frames a second about 30 of them shrink
        // the hand to roughly 0.7, and the second half grows it back. Growth stops once an axis
        // reaches 1.03.
        if (t < 0.5f) {
            s = {s.x - 0.01f, s.y - 0.01f, s.z - 0.01f};
        } else if (s.x < 1.03f && s.y < 1.03f && s.z < 1.03f) {
            s = {s.x + 0.01f, s.y + 0.01f, s.z + 0.01f};
        }
    }
    showHand(false);
    // Stopping comes before starting; the other way round the new wait would be stopped too.
    stopAllRoutines();
    startRoutine(&IngridientTutorial::waitFor7sec);
}

void IngridientTutorial::startSalt_pepper_tutorial() {
    auto* station = stationOf<BowlStation>(engine());
    if (!station) return;
    std::vector<platform::Ref<platform::SceneObject>> ring;
    for (auto* star : station->shakerRing(station->dueIngredient()))
        ring.emplace_back(star);
    // `startDragSaltPepper` takes `size() - 1` as its last index, which would wrap round for an
    // empty ring.
    if (ring.empty()) return;
    if (ring.front()) object().setPosition(ring.front()->position());
    showHand(true);
    startRoutine(&IngridientTutorial::startDragSaltPepper, std::move(ring));
}

namespace {
// Position of star i, or `fallback` when the index is past the end or the star is gone, so a ring
// that loses stars mid-walk can still be followed.
platform::Vec3 at(const std::vector<platform::Ref<platform::SceneObject>>& ring, std::size_t i,
                  platform::Vec3 fallback) {
    return i < ring.size() && ring[i] ? ring[i]->position() : fallback;
}
} // namespace

// The hand presses on the last star for a second, then walks the ring.
Routine IngridientTutorial::startDragSaltPepper(std::vector<platform::Ref<platform::SceneObject>> ring) {
    const std::size_t last = ring.size() - 1;
    object().setPosition(at(ring, last, object().position()));
    for (float t = 0; t < 1;) {
        t += time().delta();
        co_await platform::endOfFrame();
        auto& s = object().localScale;
        // This small shrink reads as a press. It is kept during the walk, and the last segment
        // sets the scale back to 1.
        if (t > 0.3f) s = {s.x - 0.003f, s.y - 0.003f, s.z - 0.003f};
    }
    showHand(true);
    startRoutine(&IngridientTutorial::salt_pepper_Tutorial, static_cast<int>(last), std::move(ring));
}

// One segment of the ring per 0.6 s: from the last star to the first, then
// star by star on to the last.
Routine IngridientTutorial::salt_pepper_Tutorial(int index, std::vector<platform::Ref<platform::SceneObject>> ring) {
    const int n = static_cast<int>(ring.size());
    counter = 0;
    for (float t = 0; t < 0.6f;) {
        t += time().delta();
        co_await platform::endOfFrame();
        const platform::Vec3 a = at(ring, static_cast<std::size_t>(index), object().position());
        platform::Vec3 b;
        float f = 0;
        if (index == n - 1) {
            b = at(ring, 0, a);
            f = 0.5f * t;
            // Leaving the last star sets the index to 0, so the following frames take the other
            // branch and move from star 0 towards star 1.
            index = 0;
        } else {
            b = at(ring, static_cast<std::size_t>(index + 1), a);
            f = 2 * t;
        }
        // `2 * t` reaches 1 after 0.5 s and would be 1.2 at 0.6 s; the clamp holds the hand on the
        // star for the remainder.
        f = std::clamp(f, 0.0f, 1.0f);
        object().setPosition(a + (b - a) * f);
    }
    // With four stars `n - 2` is 2: the pass begun at 3 ends with index 0 and starts 1, that one
    // starts 2, and 2 ends the walk. A single star ends after one pass, as 0 is not below -1.
    if (index >= n - 2) {
        showHand(false);
        object().localScale = {1, 1, 1};
        startRoutine(&IngridientTutorial::waitFor7sec);
    } else {
        startRoutine(&IngridientTutorial::salt_pepper_Tutorial, index + 1, std::move(ring));
    }
}

// These strings are the names given in `describe`; a routine renamed there must be renamed here as
// well.
bool IngridientTutorial::idleOrShowing() const {
    return isRunning("waitFor7sec") || isRunning("waitFor1sec") || isRunning("ShowTutorial") ||
           isRunning("ClickTutorial") || isRunning("startDragSaltPepper") || isRunning("salt_pepper_Tutorial");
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
        .op("startSalt_pepper_tutorial", &IngridientTutorial::startSalt_pepper_tutorial)
        .routine("waitFor7sec", &IngridientTutorial::waitFor7sec)
        .routine("waitFor1sec", &IngridientTutorial::waitFor1sec)
        .routine("ShowTutorial", &IngridientTutorial::ShowTutorial)
        .routine("ClickTutorial", &IngridientTutorial::ClickTutorial)
        .named("startDragSaltPepper", &IngridientTutorial::startDragSaltPepper)
        .named("salt_pepper_Tutorial", &IngridientTutorial::salt_pepper_Tutorial);
}

} // namespace game
