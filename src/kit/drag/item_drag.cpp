/*
 * Lets an item follow the finger and work on the targets it touches. Touching a listed target
 * connects the item to that target's condition, which is then driven once, at each physics step or
 * by rubbing, until it reports done or the item leaves. Finished targets are counted, and when
 * enough are done ItemDone locks the item and fires itemDone after a delay. One target is
 * connected at a time, and currentTarget, its listener and its contact routine are set up and
 * dropped together. Initialize must run before dragging, as it records the home position and the
 * limits.
 */
#include "kit/drag/item_drag.hpp"

#include "kit/drag/target_condition_base.hpp"
#include "kit/drag/target_condition_finish_after_period_of_time.hpp"
#include "kit/effects/basic_effects_other.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/glide.hpp"
#include "platform/input/finger_follow.hpp"
#include "platform/input/input_system.hpp"
#include "platform/physics/body.hpp"
#include "platform/render/image.hpp"
#include "platform/view/collider.hpp"

#include <algorithm>
#include <string>

namespace game {

using platform::Routine;
using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

namespace {

// A border set in the scene wins; otherwise it is looked up by path and kept in the reference. If
// neither exists the result is empty, and onDrag leaves that side unlimited.
std::optional<float> borderOf(platform::Engine& engine, platform::Ref<SceneObject>& border, const char* path,
                              bool horizontal) {
    if (!border)
        if (SceneObject* o = engine.find(path)) border = platform::Ref<SceneObject>(o);
    if (!border) return std::nullopt;
    const Vec3 p = border->position();
    return horizontal ? p.x : p.y;
}

} // namespace

// Records the state that BackToStartPosition restores. The position is local to the parent
// recorded beside it, so the two belong together. Limits are read once as world coordinates; a
// border that moves later is not followed.
void ItemDrag::Initialize() {
    startPos = object().localPosition();
    startParent = platform::Ref<SceneObject>(object().parent());
    startScale = object().localScale;
    if (object().rect) startDeltaSize = object().rect->sizeDelta;
    startRot = object().localRotation;
    targetsDone = 0;
    topLimit = borderOf(engine(), topLimitTransform, "Canvas/TopLimit", false);
    if (!topLimit) platform::Log::warning("There is no 'TopLimit' game object on the scene!");
    botLimit = borderOf(engine(), botLimitTransform, "Canvas/BotLimit", false);
    leftLimit = borderOf(engine(), leftLimitTransform, "Canvas/LeftLimit", true);
    rightLimit = borderOf(engine(), rightLimitTransform, "Canvas/RightLimit", true);
}

void ItemDrag::setIndicator(platform::Collider& target, bool on) {
    if (SceneObject* i = target.object().findChild("Indicator")) {
        i->setActive(on);
    } else if (on) {
        platform::Log::warning("This target has no child named 'Indicator'... " + target.object().path());
    }
}

// Showing skips disabled targets, but hiding covers them too, so a target disabled during the drag
// does not keep its indicator.
void ItemDrag::setIndicators(bool on) {
    for (auto& t : targets)
        if (t && (!on || t->enabled())) setIndicator(*t, on);
}

void ItemDrag::onBeginDrag(platform::PointerEvent& e) {
    // Set even if the item is locked, as is the event, which CallEndDrag may need later.
    isDragging = true;
    currentEventData_ = e;
    if (!isDraggable || itemFinished) return;
    if (scaleWhenGrabbed) object().localScale = scaleVector;
    if (resizeWhenGrabbed && object().rect) object().rect->sizeDelta = resizeVector;
    if (rotateWenGrabbed) object().localRotation = rotationVector.z;
    // Both start at the same point, so the first rub measurement does not count the jump from the
    // previous drag's position.
    lastFramePointerPos = currentPointerPos = e.screen;
    setIndicators(true);
    beginDragEvent.invoke();
}

// Moves the item towards the finger while keeping its depth. The pointer position is stored before
// the early returns because rubTarget measures finger movement from it, whether or not the item
// itself can move.
void ItemDrag::onDrag(platform::PointerEvent& e) {
    platform::Log::line("On drag");
    currentPointerPos = e.screen;
    currentEventData_ = e;
    if (!isDraggable || itemFinished) return;
    auto point = platform::FingerFollow{}.point(engine(), e);
    if (!point) return;
    const Vec3 here = object().position();
    Vec3 goal{point->x, point->y, here.z};
    if (lockHorizontalMovement) goal.x = here.x;
    if (lockVerticalMovement) goal.y = here.y;
    // Limits come after the locks, so they also pull in a locked axis: an item locked at y = 5
    // under a top limit of 3 goes to 3. If limits cross, the bottom and the right one win, being
    // applied last.
    if (topLimit) goal.y = std::min(goal.y, *topLimit);
    if (botLimit) goal.y = std::max(goal.y, *botLimit);
    if (leftLimit) goal.x = std::max(goal.x, *leftLimit);
    if (rightLimit) goal.x = std::min(goal.x, *rightLimit);
    if (!lepring) {
        object().setPosition(goal);
        return;
    }
    // With lepring set, each drag event covers only a part of the remaining way. A draggingSpeed
    // of 15 and a physics step of 0.02 s give 0.2, so an item 100 units away moves 20.
    const float f = draggingSpeed * engine().time().fixedDelta() / 1.5f;
    object().setPosition(here + (goal - here) * f);
}

void ItemDrag::onEndDrag(platform::PointerEvent&) {
    platform::Log::line("OnEndDrag called");
    isDragging = false;
    // ItemDone has already fired endDragEvent and arranged where the item goes, so releasing a
    // finished item must not do either again.
    if (itemFinished) return;
    if (backToStartPosition) {
        // Cancelled first so that repeated calls leave a single return pending.
        cancelInvoke("BackToStartPosition");
        invoke("BackToStartPosition", 0.1f);
    }
    setIndicators(false);
    endDragEvent.invoke();
}

void ItemDrag::CallEndDrag() {
    // The input system calls onEndDrag itself when a drag is under way.
    if (!platform::endDrag(object())) onEndDrag(currentEventData_);
}

// Connects the item to the touched target. Colliders outside the targets list are ignored, and a
// target without a condition is reported and skipped, leaving any current connection alone.
void ItemDrag::onTriggerEnter(const platform::Contact& c) {
    auto it = std::find_if(targets.begin(), targets.end(),
                           [&](const platform::Ref<platform::Collider>& t) { return t && t.get() == c.otherCollider; });
    if (it == targets.end()) return;
    const int index = static_cast<int>(it - targets.begin());
    auto* condition = (*it)->object().get<TargetConditionBase>();
    if (!condition) {
        platform::Log::warning("scene '" + engine().activeSceneName() + "', object '" + object().path() +
                               "', field 'targets[" + std::to_string(index) + "]' (" + (*it)->object().path() +
                               "): You are missing a TargetCondition component");
        return;
    }
    // The newest contact wins: the previous target's listener and routine go before the new ones
    // are stored, otherwise their handles would be overwritten and could no longer be removed.
    disconnect();
    currentTargetIndex = index;
    currentTarget = platform::Ref<TargetConditionBase>(condition);
    // Added before the effects start, so a target that finishes during that call is still noticed.
    doneListener_ = condition->event_TargetDone.addListener(*this, [this] { targetDone(); });
    condition->TargetEffects_Start();
    playSound();
    if (!currentTarget) return; // a listener took the target away
    switch (currentTarget->effectTriggerEnum) {
    case OnTriggerEnter:
        if (isDragging) currentTarget->TargetCondition(object());
        // Whole targets only: one target fills the bar, several show nothing yet.
        if (progressBar) startRoutine(&ItemDrag::fillProgressUpTo, static_cast<float>(1 / static_cast<int>(targets.size())));
        break;
    case OnTriggerStay:
        // Set before the routine starts, because its loop runs only while this is true.
        onTargetPlace = true;
        startContactRoutine(&ItemDrag::stayOnTarget);
        break;
    case OnRub:
        onTargetPlace = true;
        startContactRoutine(&ItemDrag::rubTarget);
        break;
    default:
        platform::Log::line("EffectTriggerEnum type not handeled");
    }
}

// Keeps at most one contact routine alive, so a target is not driven twice in one physics step.
void ItemDrag::startContactRoutine(Routine (ItemDrag::*routine)()) {
    if (contactRoutine_) stopRoutine(contactRoutine_);
    contactRoutine_ = startRoutine(routine);
}

void ItemDrag::onTriggerExit(const platform::Contact& c) {
    stopSound();
    const auto i = static_cast<std::size_t>(currentTargetIndex);
    // With overlapping targets the item may leave an old one after touching a new one. Comparing
    // the collider keeps that exit from cutting the new connection.
    if (!currentTarget || i >= targets.size() || targets[i].get() != c.otherCollider) return;
    currentTarget->TargetEffects_Stop();
    disconnect();
}

// Ends the connection from either side, on leaving or on done. currentTargetIndex is kept on
// purpose: ItemDone still uses it to find the target the item should move to.
void ItemDrag::disconnect() {
    if (!currentTarget) return;
    currentTarget->event_TargetDone.removeListener(doneListener_);
    onTargetPlace = false;
    if (contactRoutine_) stopRoutine(contactRoutine_);
    contactRoutine_ = 0;
    currentTarget = {};
}

void ItemDrag::targetDone() {
    platform::Log::line("Target done");
    stopSound();
    const auto i = static_cast<std::size_t>(currentTargetIndex);
    // If a single target was needed, the others no longer matter and all indicators go. Otherwise
    // only the finished target loses its own.
    if (targetsToBeDone == 1)
        setIndicators(false);
    else if (i < targets.size() && targets[i])
        setIndicator(*targets[i], false);
    // Read before disconnect() clears currentTarget. A target with countTarget off finishes
    // without bringing the item closer to done.
    if (currentTarget && currentTarget->countTarget) ++targetsDone;
    disconnect();
    // itemDoneCalled stays true until waitThenItemDone has fired itemDone, so a further target
    // finishing in that time does not complete the item twice.
    if (targetsDone == targetsToBeDone && !itemDoneCalled) ItemDone();
}

Routine ItemDrag::stayOnTarget() {
    while (onTargetPlace) {
        // This call may finish the target and clear currentTarget through targetDone, which is why
        // the reference is tested anew on each pass.
        if (currentTarget) currentTarget->TargetCondition(object());
        if (progressBar) progressStep();
        co_await platform::physicsStep();
    }
    co_await platform::nextFrame();
}

Routine ItemDrag::rubTarget() {
    while (onTargetPlace) {
        const Vec2 d = currentPointerPos - lastFramePointerPos;
        // The squared length is compared, so the finger must have moved more than about 0.71 units
        // since the last step: 0.6 gives 0.36 and does not count, 0.8 gives 0.64 and does.
        if (d.x * d.x + d.y * d.y > 0.5f) {
            if (currentTarget) currentTarget->TargetCondition(object());
            if (progressBar) progressStep();
        }
        // Updated even when the movement was too small, so slow movements do not add up to a rub.
        lastFramePointerPos = currentPointerPos;
        co_await platform::physicsStep();
    }
}

// Adds one physics step's share to the bar. With a period of 2 s, two targets and a step of 0.02 s
// the share is 0.005; 100 steps fill half the bar for each target.
void ItemDrag::progressStep() {
    // Other conditions, and a target just finished and cleared, fail the cast and leave
    // periodOfTime at its last value. Zero or less means no progress and also avoids the division.
    if (auto* timed = dynamic_cast<TargetCondition_FinishAfterPeriodOfTime*>(currentTarget.get()))
        periodOfTime = timed->periodOfTime;
    if (periodOfTime <= 0 || targets.empty()) return;
    ammount = engine().time().fixedDelta() / (periodOfTime * static_cast<float>(targets.size()));
    progressBar->fillAmount += ammount;
}

// Raises the bar by 0.02 per physics step instead of setting it at once: from empty to full takes
// about 50 steps. A value of 0 ends the loop immediately.
Routine ItemDrag::fillProgressUpTo(float value) {
    co_await platform::endOfFrame();
    while (progressBar && progressBar->fillAmount < value && progressBar->fillAmount < 1) {
        progressBar->fillAmount += 0.02f;
        co_await platform::physicsStep();
    }
}

// Locks the item at once but announces it later: collider, body and dragging are switched off
// here, while itemDone waits for waitThenItemDone. A return still pending from onEndDrag is
// cancelled first, as it would pull the item away from its target.
void ItemDrag::ItemDone() {
    cancelInvoke("BackToStartPosition");
    itemDoneCalled = true;
    platform::Log::line("Item is done: " + object().name());
    endDragEvent.invoke();
    if (auto* c = object().get<platform::Collider>()) c->setEnabled(false);
    if (auto* b = object().get<platform::Body>()) b->simulated = false;
    isDraggable = false;
    itemFinished = true;
    if (checkMark) checkMark->setActive(true);
    const auto i = static_cast<std::size_t>(currentTargetIndex);
    // Going to the target takes precedence over going home. The item becomes the target's child,
    // so local zero is the target's own position and the item stays with it if the target moves.
    if (goToTargetsPositionPosition && i < targets.size() && targets[i]) {
        object().setParent(&targets[i]->object(), true);
        startRoutine(&ItemDrag::moveToLocalPosition, Vec3{});
    } else if (backToStartPosition) {
        invoke("BackToStartPosition", 0.06f);
    }
    startRoutine(&ItemDrag::waitThenItemDone);
}

Routine ItemDrag::waitThenItemDone() {
    co_await platform::seconds(waitBeforeItemDone);
    itemDone.invoke();
    // Cleared only after the event, so the item can be completed again following ItemReset.
    itemDoneCalled = false;
}

void ItemDrag::BackToStartPosition() {
    platform::Log::line("uso u BackToStartPosition: " + object().name());
    // The parent comes first, since startPos is measured from it; ItemDone may have hung the item
    // on a target.
    if (startParent) object().setParent(startParent.get(), true);
    if (scaleWhenGrabbed) object().localScale = startScale;
    if (resizeWhenGrabbed && object().rect) object().rect->sizeDelta = startDeltaSize;
    if (rotateWenGrabbed) object().localRotation = startRot;
    // The marker value means that no home position was ever recorded. Size and rotation are still
    // restored, but the item stays where it is.
    if (!(startPos == kNotInitialised)) startRoutine(&ItemDrag::moveToLocalPosition, startPos);
}

// Glides to a position given in the parent's space, beginning after two physics steps.
Routine ItemDrag::moveToLocalPosition(Vec3 goal) {
    co_await platform::physicsStep();
    co_await platform::physicsStep();
    // Worked out as a function rather than once, so the goal can follow a parent that moves during
    // the glide. The current depth is kept on the way.
    auto world = [this, goal] {
        SceneObject* p = object().parent();
        const Vec2 xy = p ? p->transformPoint(goal.xy()) : goal.xy();
        return Vec3{xy.x, xy.y, object().position().z};
    };
    co_await platform::Glide(object(), world)
        .ease(20 * engine().time().fixedDelta())
        .each(platform::physicsStep())
        .untilWithin(0.2f)
        .snapAtEnd();
    // Sets the exact local goal at the end, including its depth, which the glide left out.
    object().setLocalPosition(goal);
}

// Asking for fewer targets can itself complete the item: with three needed and two done, lowering
// the number to two calls ItemDone.
void ItemDrag::DecreseTargetsToBeDone() {
    --targetsToBeDone;
    if (targetsToBeDone == targetsDone) ItemDone();
}

TargetConditionBase* ItemDrag::GetCurrentTarget() const {
    platform::Log::line("current target " + (currentTarget ? currentTarget->object().name() : std::string("none")));
    return currentTarget.get();
}

// Makes a finished item usable again by undoing the locks of ItemDone and restarting the count and
// the bar.
void ItemDrag::ItemReset() {
    if (auto* c = object().get<platform::Collider>()) c->setEnabled(true);
    if (auto* b = object().get<platform::Body>()) b->simulated = true;
    itemFinished = false;
    isDraggable = true;
    if (progressBar) progressBar->fillAmount = 0;
    targetsDone = 0;
    // Switches on the parent of the first target only, in case it was hidden after use.
    if (!targets.empty() && targets[0])
        if (SceneObject* p = targets[0]->object().parent()) p->setActive(true);
}

void ItemDrag::playSound() {
    if (auto* fx = object().get<BasicEffects_Other>()) fx->PlaySound();
}

void ItemDrag::stopSound() {
    if (auto* fx = object().get<BasicEffects_Other>()) fx->StopSound();
}

// The strings are the names used from outside, odd spellings included. BackToStartPosition is also
// passed by name to invoke and cancelInvoke, so a rename has to cover those calls as well.
void ItemDrag::describe(platform::ClassBuilder<ItemDrag>& c) {
    c.field("isDraggable", &ItemDrag::isDraggable)
        .field("progressBar", &ItemDrag::progressBar)
        .field("checkMark", &ItemDrag::checkMark)
        .field("targetsToBeDone", &ItemDrag::targetsToBeDone)
        .field("targets", &ItemDrag::targets)
        .field("topLimitTransform", &ItemDrag::topLimitTransform)
        .field("botLimitTransform", &ItemDrag::botLimitTransform)
        .field("leftLimitTransform", &ItemDrag::leftLimitTransform)
        .field("rightLimitTransform", &ItemDrag::rightLimitTransform)
        .field("lepring", &ItemDrag::lepring)
        .field("draggingSpeed", &ItemDrag::draggingSpeed)
        .field("backToStartPosition", &ItemDrag::backToStartPosition)
        .field("goToTargetsPositionPosition", &ItemDrag::goToTargetsPositionPosition)
        .field("lockHorizontalMovement", &ItemDrag::lockHorizontalMovement)
        .field("lockVerticalMovement", &ItemDrag::lockVerticalMovement)
        .field("scaleWhenGrabbed", &ItemDrag::scaleWhenGrabbed)
        .field("scaleVector", &ItemDrag::scaleVector)
        .field("resizeWhenGrabbed", &ItemDrag::resizeWhenGrabbed)
        .field("resizeVector", &ItemDrag::resizeVector)
        .field("rotateWenGrabbed", &ItemDrag::rotateWenGrabbed)
        .field("rotationVector", &ItemDrag::rotationVector)
        .field("waitBeforeItemDone", &ItemDrag::waitBeforeItemDone)
        .field("itemDone", &ItemDrag::itemDone)
        .field("beginDragEvent", &ItemDrag::beginDragEvent)
        .field("endDragEvent", &ItemDrag::endDragEvent)
        .field("startPos", &ItemDrag::startPos)
        .field("itemFinished", &ItemDrag::itemFinished)
        .field("isDragging", &ItemDrag::isDragging)
        .field("onTargetPlace", &ItemDrag::onTargetPlace)
        .field("currentTargetIndex", &ItemDrag::currentTargetIndex)
        .field("targetsDone", &ItemDrag::targetsDone)
        .op("Initialize", &ItemDrag::Initialize)
        .op("CallEndDrag", &ItemDrag::CallEndDrag)
        .op("ItemDone", &ItemDrag::ItemDone)
        .op("BackToStartPosition", &ItemDrag::BackToStartPosition)
        .op("DecreseTargetsToBeDone", &ItemDrag::DecreseTargetsToBeDone)
        .op("ItemReset", &ItemDrag::ItemReset)
        .routine("stayOnTarget", &ItemDrag::stayOnTarget)
        .routine("rubTarget", &ItemDrag::rubTarget)
        .routine("fillProgressUpTo", &ItemDrag::fillProgressUpTo)
        .routine("moveToLocalPosition", &ItemDrag::moveToLocalPosition)
        .routine("waitThenItemDone", &ItemDrag::waitThenItemDone);
}

} // namespace game
