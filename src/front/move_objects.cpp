/*
 * Slides one object along a straight line between points recorded when its scene starts.
 * moveObjectToScene brings it in and moveObject takes it out, and two flags choose the end points:
 * logo for the title, character_or_order for the customer and cloud, neither for a menu button.
 */
#include "front/move_objects.hpp"

#include "platform/base/math.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/glide.hpp"
#include "platform/core/time.hpp"
#include "platform/input/button.hpp"

namespace game {

namespace {

constexpr float kSlideRate = 0.6f;    // fraction of the way per second
constexpr float kSlideSeconds = 2.0f; // arrives after about 1.67 s

} // namespace

void OnMainSceneScriptForMoveObjects::start() {
    recordPositions();
}

// Runs once, from start() or from the first slide, whichever comes first. The destination must be
// read before the object moves, since child 0 moves along with it: with the object at x = -500 and
// the child at 0, a slide goes from -500 to 0. Without children the destination is the start
// itself.
void OnMainSceneScriptForMoveObjects::recordPositions() {
    if (recorded_) return;
    recorded_ = true;
    transform = platform::Ref<platform::SceneObject>(&object());
    startPos = object().position();
    destination = object().childCount() > 0 ? object().child(0)->position() : startPos;
}

platform::Routine OnMainSceneScriptForMoveObjects::slide(platform::Vec3 from, platform::Vec3 to) {
    co_await platform::Glide(object(), to)
        .from(from)
        .rate(kSlideRate)
        .forSeconds(kSlideSeconds)
        .each(platform::nextFrame())
        .order(platform::Glide::Order::WaitAddMove);
}

void OnMainSceneScriptForMoveObjects::setOwnButton(bool on) {
    if (auto* b = object().get<platform::Button>()) b->interactable = on;
}

// The slide begins at startPos wherever the object is now. A menu button cannot be pressed while
// it moves.
platform::Routine OnMainSceneScriptForMoveObjects::moveObjectToScene() {
    recordPositions();
    const platform::Vec3 target =
        character_or_order ? destination : (pointForStart ? pointForStart->position() : startPos);
    if (!character_or_order) setOwnButton(false);
    co_await slide(startPos, target);
    if (!character_or_order) setOwnButton(true);
}

// The title goes from its start to the point; the others come back to their start, the customer
// and cloud from the destination, a button from the point.
platform::Routine OnMainSceneScriptForMoveObjects::moveObject() {
    recordPositions();
    const platform::Vec3 point = pointForStart ? pointForStart->position() : startPos;
    platform::Vec3 from = startPos, to = startPos;
    if (logo)
        to = point;
    else
        from = character_or_order ? destination : point;
    co_await slide(from, to);
    if (forward) {
        forward = false;
        // On every other run, beginning with the first, the cloud's button in child 2 becomes
        // pressable once the slide has ended.
        if (object().name() == "order" && object().childCount() > 2)
            if (auto* b = object().child(2)->get<platform::Button>()) b->interactable = true;
    } else {
        forward = true;
    }
}

void OnMainSceneScriptForMoveObjects::describe(platform::ClassBuilder<OnMainSceneScriptForMoveObjects>& c) {
    c.field("start", &OnMainSceneScriptForMoveObjects::startPos)
        .field("destination", &OnMainSceneScriptForMoveObjects::destination)
        .field("transform", &OnMainSceneScriptForMoveObjects::transform)
        .field("forward", &OnMainSceneScriptForMoveObjects::forward)
        .field("pointForStart", &OnMainSceneScriptForMoveObjects::pointForStart)
        .field("logo", &OnMainSceneScriptForMoveObjects::logo)
        .field("character_or_order", &OnMainSceneScriptForMoveObjects::character_or_order);
    c.routine("moveObjectToScene", &OnMainSceneScriptForMoveObjects::moveObjectToScene)
        .routine("moveObject", &OnMainSceneScriptForMoveObjects::moveObject);
}

} // namespace game
