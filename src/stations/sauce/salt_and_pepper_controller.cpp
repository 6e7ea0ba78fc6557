/*
 * Keeps a shaker's ring of stars in order and counts the circles swept round it. start() collects
 * and numbers the stars and arms the first; each counted pass then comes back through
 * changeIndexForNext(), which arms the next star, opens a new circle or finishes the shaker. An
 * armed star is one whose collBehindPassed is set.
 */
#include "stations/sauce/salt_and_pepper_controller.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/image.hpp"
#include "stations/mixing/ingridient_drag_controller.hpp"
#include "stations/sauce/mill_lunch.hpp"
#include "stations/sauce/salt_pepper_collider.hpp"

namespace game {

using platform::SceneObject;

namespace {
SaltPepperCollider* starOf(const platform::Ref<SceneObject>& o) {
    return o ? o->get<SaltPepperCollider>() : nullptr;
}
} // namespace

MillLunch* SaltAndPepperController::millLunch() const {
    return mill ? mill->get<MillLunch>() : nullptr;
}

void SaltAndPepperController::start() {
    // Emptied first, so that a filled list does not end up with the same stars twice.
    collidersForCircling.clear();
    for (std::size_t i = 0; i < object().childCount(); ++i) {
        SceneObject* c = object().child(i);
        if (!c || c->tag != "salt_pepper") continue;
        collidersForCircling.emplace_back(c);
        if (auto* star = c->get<SaltPepperCollider>()) {
            // The number is the place among tagged children only: with children star, mill, star
            // the two stars get 0 and 1. It matches the star's position in the list.
            star->index = static_cast<int>(collidersForCircling.size()) - 1;
            star->collBehindPassed = star->index == 0;
        }
    }
    remainingTimes = circleTimes;
}

void SaltAndPepperController::showStars(bool on) {
    for (auto& o : collidersForCircling)
        if (auto* star = starOf(o); star && star->image) star->image->setEnabled(on);
}

// With four stars, the pass of star 2 raises indexForNext to 3 and arms the last star; the pass of
// star 3 raises it to 4, which is past the list and closes the circle.
void SaltAndPepperController::changeIndexForNext() {
    indexForNext += 1;
    if (indexForNext < static_cast<int>(collidersForCircling.size())) {
        if (auto* star = starOf(collidersForCircling[static_cast<std::size_t>(indexForNext)]))
            star->collBehindPassed = true;
        return;
    }
    // A circle is closed.
    remainingTimes -= 1;
    // With circleTimes 2, the first closed circle leaves 1 and starts another, and the second
    // leaves 0 and falls through to the finish.
    if (remainingTimes > 0) {
        startNewCircle();
        return;
    }
    platform::Log::line("FINISH");
    auto* m = millLunch();
    if (m) m->setEnabled(false);
    if (auto* slot = object().get<IngridientDragController>()) slot->salt_pepper_finished();
    if (m) m->grinding(false);
}

// Only star 0 needs arming, since each star cleared its own flag as it was passed.
void SaltAndPepperController::startNewCircle() {
    showStars(true);
    indexForNext = 0;
    if (!collidersForCircling.empty())
        if (auto* star = starOf(collidersForCircling[0])) star->collBehindPassed = true;
}

// Whole star objects are switched off here, whereas showStars() touches only their pictures.
void SaltAndPepperController::DisableAllStars() {
    if (mill) mill->localRotation = 0;
    if (auto* m = millLunch()) m->grindingSound(false);
    for (auto& o : collidersForCircling)
        if (o) o->setActive(false);
}

// The flag set here is what lets star passes count and the mill grind.
void SaltAndPepperController::overTheBowl() {
    showStars(true);
    onRightPlaceForUse = true;
}

void SaltAndPepperController::putAway() {
    DisableAllStars();
    onRightPlaceForUse = false;
}

void SaltAndPepperController::describe(platform::ClassBuilder<SaltAndPepperController>& c) {
    c.field("collidersForCircling", &SaltAndPepperController::collidersForCircling)
        .field("indexForNext", &SaltAndPepperController::indexForNext)
        .field("onRightPlaceForUse", &SaltAndPepperController::onRightPlaceForUse)
        .field("circleTimes", &SaltAndPepperController::circleTimes)
        .field("remainingTimes", &SaltAndPepperController::remainingTimes)
        .field("mill", &SaltAndPepperController::mill)
        .field("clickedTutorial", &SaltAndPepperController::clickedTutorial)
        .op("changeIndexForNext", &SaltAndPepperController::changeIndexForNext)
        .op("startNewCircle", &SaltAndPepperController::startNewCircle)
        .op("DisableAllStars", &SaltAndPepperController::DisableAllStars);
}

} // namespace game
