/*
 * Takes one ingredient of the dough table from its slot to the bowl and back. A drag follows the
 * finger until the "bowl" trigger catches the ingredient, and reachFillPoint then glides it to the
 * pouring point and plays a clip. goBack starts the return, which ends in
 * fillBowlAndPrepareNextIng, where the controller's due index moves on and the next slot unlocks.
 * A missed drag goes home by MoveBackIngridientOnStartPlace2 and leaves that index alone. The
 * flags enabledForDrag, learping, bowlCollEntered and returnStreightToStart tell these phases
 * apart, so the order in which they change matters.
 */
#include "stations/dough/ingridient_drag_controller.hpp"

#include "ads/tishilist.hpp"
#include "core/catalogue_codecs.hpp"
#include "core/game_menager.hpp"
#include "core/scene_flow/scene_names.hpp"
#include "kit/tutorial/ingridient_tutorial.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/image.hpp"
#include "platform/view/camera.hpp"
#include "sound/sound_manager.hpp"
#include "stations/dough/dough_scene_controller.hpp"

#include <algorithm>

namespace game {

using platform::Routine;

namespace {

bool inDoughScene(platform::Engine& e) {
    return e.activeSceneName() == scenes::MakeDough;
}

// Accepts a null controller, so callers can pass the result of DoughSceneController::of straight
// in and test one pointer.
IngridientTutorial* hintOf(DoughSceneController* c) {
    return c ? c->ingridientHint() : nullptr;
}

// The task checklist's line for that ingredient, if the scene has a list.
void tick(int index) {
    if (tishilist::instance) tishilist::instance->tishiover(index);
}

} // namespace

// activeInHierarchy also turns false when a parent is hidden, so a panel under a hidden parent
// counts as closed.
bool IngridientDragController::panelOpen() const {
    auto* c = DoughSceneController::of(engine());
    return c && c->doughMaking && c->doughMaking->activeInHierarchy();
}

void IngridientDragController::start() {
    // The search is case-sensitive and matches anywhere in the name: "OliveOil" gets the marker
    // "topy2", "oil" gets "topy".
    const bool oil = object().name().find("Oil") != std::string::npos;
    auto* marker = engine().find(oil ? "topy2" : "topy");
    topy = platform::Ref<platform::SceneObject>(marker);
    animator = platform::Ref<platform::Animator>(object().get<platform::Animator>());
    // Both glides home end here, so the ingredient has to lie on its slot when start runs.
    startPos = object().position();
}

void IngridientDragController::onBeginDrag(platform::PointerEvent&) {
    returnStreightToStart = false;
    // Saved before setAsLastSibling; taken afterwards it would be the last place, and the return
    // could not restore the original order.
    siblingsIndex = object().siblingIndex();
    // In other scenes a grab changes neither the sibling order nor the hint.
    if (!inDoughScene(engine())) return;
    object().setAsLastSibling();
    if (panelOpen()) {
        if (auto* h = hintOf(DoughSceneController::of(engine()))) {
            // onEndDrag and a pause set tutorialEnabled again; stopTutorial is not cleared by
            // them.
            h->tutorialEnabled = false;
            h->stopTutorial = true;
        }
        object().setAsLastSibling();
        // The label moves last, so it ends up after the ingredient in the sibling order.
        if (labelName) labelName->setAsLastSibling();
    }
}

void IngridientDragController::onDrag(platform::PointerEvent& e) {
    // A locked slot, a caught ingredient on its way and a shaker do not follow the finger.
    if (!enabledForDrag || learping || salt_or_pepper) return;
    auto* cam = platform::Camera::main(engine());
    if (!cam) return;
    const platform::Vec2 w = cam->screenToWorld(e.screen);
    // The marker is a ceiling for the drag. With the marker at y = 2, a finger at 3.5 gives 2 and
    // a finger at 1 gives 1; without a marker the finger's own height is used and nothing is cut
    // off.
    const float top = topy ? topy->position().y : w.y;
    object().setPosition({w.x, std::min(w.y, top), object().position().z});
}

void IngridientDragController::onEndDrag(platform::PointerEvent&) {
    // An ingredient the bowl has caught is already locked, so letting go of it does not start this
    // glide against the pouring one.
    if (!bowlCollEntered && enabledForDrag) startRoutine("MoveBackIngridientOnStartPlace2");
    if (panelOpen()) {
        if (auto* h = hintOf(DoughSceneController::of(engine()))) {
            h->tutorialEnabled = true;
            h->counter = 5;
        }
        // Makes onTriggerEnter ignore the bowl while the ingredient glides home. The end of that
        // glide or the next grab clears it.
        returnStreightToStart = true;
    }
}

void IngridientDragController::onTriggerEnter(const platform::Contact& c) {
    if (c.otherTag != "bowl" || !enabledForDrag || returnStreightToStart) return;
    if (auto* h = hintOf(DoughSceneController::of(engine()))) h->stopTutorial = true;
    platform::Log::line("ENTERED IN BOWL");
    // Locking before the routine starts makes the guard above reject a second contact, so one
    // catch starts one pour. It also keeps onTriggerExit from clearing bowlCollEntered while the
    // ingredient moves.
    enabledForDrag = false;
    scattering = false;
    learping = true;
    bowlCollEntered = true;
    startRoutine("reachFillPoint");
}

void IngridientDragController::onTriggerExit(const platform::Contact& c) {
    if (c.otherTag == "bowl" && enabledForDrag) bowlCollEntered = false;
}

Routine IngridientDragController::reachFillPoint() {
    enabledForDrag = false;
    auto* controller = DoughSceneController::of(engine());
    // Without a controller or a pouring point the ingredient's own position is the base of the
    // target.
    platform::Vec3 target = object().position();
    if (controller && controller->fillPointAnimations) target = controller->fillPointAnimations->position();
    // With the pouring point at (0, 3), water aims for (0, 3) in the dough scene and (1.5, 3)
    // elsewhere; other ingredients aim one unit lower, at (0, 2).
    if (water && !inDoughScene(engine())) target.x += 1.5f;
    if (!water) target.y -= 1;
    // Each frame covers t * 0.125 of the distance still left: an eighth at t = 1, a quarter at t =
    // 2. The ingredient comes close to the target but is not snapped onto it.
    for (float t = 0; t < 2;) {
        t += time().delta();
        co_await platform::endOfFrame();
        object().setPosition(platform::lerpClamped(object().position(), target, t * 0.125f));
    }
    if (salt_or_pepper) co_return;
    if (animator) {
        // goBack switches the animator off, so it has to be enabled again before a clip is played.
        animator->setEnabled(true);
        animator->play(ingridient.name == "oregano" ? "oregano" : "action");
    }
}

void IngridientDragController::fillBowl() {
    auto* controller = DoughSceneController::of(engine());
    if (controller && inDoughScene(engine())) {
        const auto slots = static_cast<int>(controller->ingridientsOnTable.size());
        auto& image = controller->imageAfterIngridientsInBowl;
        auto& dough = controller->choosenDough;
        // The last slot leaves the bowl picture alone: with six slots, index 5 fails 5 + 1 < 6.
        // The second index test guards the lookup when the dough has fewer ingredients than the
        // table has slots.
        if (index + 1 < slots && image && dough && index < static_cast<int>(dough->ingridients.size())) {
            const SpriteRef& inBowl = dough->ingridients[static_cast<std::size_t>(index)].WhenInBowl;
            const std::string shown = image->sprite ? image->sprite->name() : std::string();
            // Pictures are compared by sprite name. If the right one is already shown, the
            // checklist is ticked and the picture and its tint stay as they are.
            if (inBowl && shown == inBowl->name()) {
                platform::Log::line("ISTE SLIKE");
                if (index <= 5) tick(index);
            } else {
                image->sprite = inBowl;
                auto& gm = GameMenager::instance;
                // The first ingredient, index 0, leaves the tint alone; later ones take the chosen
                // dough's colour.
                if (index > 0 && gm && gm->pizza.dough) image->color = gm->pizza.dough->color;
            }
            image->setEnabled(true);
        }
    }
    // Hidden from the pour until goBack shows it again.
    if (controller && controller->Tutorial) controller->Tutorial->setActive(false);
}

void IngridientDragController::startSound() {
    // Both settings have to be 1. The sound loops, so it needs stopSound to end.
    if (SoundManager::musicOn == 1 && SoundManager::soundOn == 1)
        if (auto* src = object().get<platform::AudioSource>()) {
            src->loop = true;
            src->play();
        }
}

void IngridientDragController::stopSound() {
    if (auto* src = object().get<platform::AudioSource>()) src->stop();
}

void IngridientDragController::goBack() {
    auto* controller = DoughSceneController::of(engine());
    if (controller && controller->Tutorial) controller->Tutorial->setActive(true);
    if (animator) animator->setEnabled(false);
    // The glide home changes only the position, so a tilt left from pouring has to be removed
    // here.
    object().localRotation = 0;
    startRoutine("MoveBackIngridientOnStartPlace");
}

// Both ways home: eased for a second, then exactly on the slot.
Routine IngridientDragController::glideHome() {
    for (float t = 0;;) {
        t += time().delta();
        co_await platform::endOfFrame();
        object().setPosition(platform::lerpClamped(object().position(), startPos, t * 0.125f));
        if (t >= 1) break;
    }
    // The eased steps cover only part of the remaining way, so this closes the last gap.
    object().setPosition(startPos);
    // Cleared once the ingredient is on its slot; until then onDrag ignores the finger.
    learping = false;
}

Routine IngridientDragController::MoveBackIngridientOnStartPlace() {
    co_await glideHome();
    co_await platform::seconds(0.2f);
    // The old place among the siblings comes back after the glide, so the ingredient keeps its
    // raised place on the way.
    object().setSiblingIndex(siblingsIndex);
    fillBowlAndPrepareNextIng();
}

Routine IngridientDragController::MoveBackIngridientOnStartPlace2() {
    co_await glideHome();
    // From here the bowl can catch the ingredient again.
    returnStreightToStart = false;
    co_await platform::seconds(1);
}

void IngridientDragController::fillBowlAndPrepareNextIng() {
    auto* controller = DoughSceneController::of(engine());
    if (!controller) return;
    platform::Log::line("FILLBOWLANDPREPARENEXT DOUGH");
    // Moved on before the calls below, so code that asks for dueIngredient already gets the new
    // slot. With three slots, index 0 coming home makes slot 1 due and unlocks it; index 2 unlocks
    // nothing, as 2 + 1 < 3 fails.
    controller->indexOfIngridient += 1;
    const auto slots = static_cast<int>(controller->ingridientsOnTable.size());
    auto& image = controller->imageAfterIngridientsInBowl;
    if (index + 1 < slots && image && !image->enabled()) image->setEnabled(true);
    if (index + 1 < slots) {
        controller->moveTutorialToNextIngridient();
        auto& next = controller->ingridientsOnTable[static_cast<std::size_t>(index + 1)];
        if (next)
            if (auto* s = next->get<IngridientDragController>()) s->enabledForDrag = true;
    }
    enabledForDrag = false;
    controller->CheckIfAllIngridientsAreInBowl();
    auto* hint = controller->ingridientHint();
    const int count =
        controller->choosenDough ? static_cast<int>(controller->choosenDough->ingridients.size()) : 0;
    // This counts the dough's ingredients, not the table's slots. With four ingredients, index 2
    // restarts the hint and index 3 does not; without a chosen dough the count is 0 and there is
    // no restart.
    if (index + 1 < count && hint) hint->startTutorial();
    if (hint) hint->counter = 0;
    tick(index);
}

void IngridientDragController::onApplicationPause(bool paused) {
    if (!paused) return;
    // Pausing puts an uncaught ingredient on its slot at once, with no glide. One already caught
    // keeps its place.
    if (!bowlCollEntered && enabledForDrag) object().setPosition(startPos);
    if (panelOpen()) {
        if (auto* h = hintOf(DoughSceneController::of(engine()))) {
            h->tutorialEnabled = true;
            h->counter = 0;
        }
        returnStreightToStart = true;
    }
}

// The routine names are the strings that startRoutine gets above, so a rename has to change both
// places.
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
        .op("fillBowlAndPrepareNextIng", &IngridientDragController::fillBowlAndPrepareNextIng)
        .routine("reachFillPoint", &IngridientDragController::reachFillPoint)
        .routine("MoveBackIngridientOnStartPlace", &IngridientDragController::MoveBackIngridientOnStartPlace)
        .routine("MoveBackIngridientOnStartPlace2",
                 &IngridientDragController::MoveBackIngridientOnStartPlace2);
}

} // namespace game
