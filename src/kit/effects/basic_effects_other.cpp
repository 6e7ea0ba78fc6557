/*
 * Runs small effects on the object that carries it, some at once and some as routines spread over
 * time. The soft appear, soft disappear and the two fade routines record their image and step with
 * startSharedFade, wait for the end of the frame, then leave the alpha to stepSharedFade. The
 * timed effects switch something off, wait, and switch it back on through refs that are checked
 * again after the wait.
 */
#include "kit/effects/basic_effects_other.hpp"

#include "kit/drag/item_drag.hpp"
#include "kit/drag/target_condition_base.hpp"
#include "platform/anim/animator.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/body.hpp"
#include "platform/render/image.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/view/collider.hpp"

#include <vector>

namespace game {

using platform::Routine;

// Null when the object has no Image, after a warning with the object's path; callers must check
// before use.
platform::Image* BasicEffects_Other::image() {
    auto* i = object().get<platform::Image>();
    if (!i) platform::Log::warning(object().path() + ": an effect needs an Image on its object");
    return i;
}

void BasicEffects_Other::Effect_Destroy() {
    engine().destroy(&object());
}

void BasicEffects_Other::Effect_JustEnableItemsTargets() {
    auto* item = object().get<ItemDrag>();
    if (!item) return;
    // Each target is a collider; its condition sits on the same object. Empty refs and colliders
    // without a condition are passed over.
    for (auto& t : item->targets)
        if (t)
            if (auto* c = t->object().get<TargetConditionBase>()) c->TargetReset();
}

void BasicEffects_Other::Effect_EnableDragableItem(bool enabled) {
    auto* item = object().get<ItemDrag>();
    if (!item) return;
    item->isDraggable = enabled;
    if (auto* c = object().get<platform::Collider>()) c->setEnabled(enabled);
    if (auto* b = object().get<platform::Body>()) b->simulated = enabled;
    // Disabling stops here and keeps the progress of item and targets. Enabling goes on to reset
    // both, so the drag starts afresh.
    if (!enabled) return;
    item->ItemReset();
    Effect_JustEnableItemsTargets();
}

void BasicEffects_Other::Effect_PlayAnimation(std::string animStateName) {
    if (auto* a = object().get<platform::Animator>()) a->play(animStateName);
}

void BasicEffects_Other::Effect_StopAnimation() {
    // Turns off the whole animator, not one state; Effect_PlayAnimation has no call that enables
    // it again.
    if (auto* a = object().get<platform::Animator>()) a->setEnabled(false);
}

void BasicEffects_Other::IncreaseAnimatorCounter() {
    auto* a = object().get<platform::Animator>();
    if (!a) return;
    // Counts from the animator's own value, not from tempAnimCounter, which only keeps the result:
    // a Counter of 2 makes both 3.
    tempAnimCounter = a->getInteger("Counter") + 1;
    a->setInteger("Counter", tempAnimCounter);
}

// The fades: each physics step after this frame, the shared step goes on
// the shared image until this fade's own end holds. Unclamped, so the last
// step may pass 0 or 1.
void BasicEffects_Other::startSharedFade(platform::Image& img, float ammount) {
    tmpImage = platform::Ref<platform::Image>(&img);
    tmpColor = {0, 0, 0, ammount};
}

Routine BasicEffects_Other::stepSharedFade(bool up) {
    while (tmpImage && (up ? tmpImage->color.a < 1 : tmpImage->color.a > 0)) {
        co_await physicsStep_;
        // The image may have gone during the wait, so the ref is tested again before use.
        if (tmpImage) tmpImage->color.a += up ? tmpColor.a : -tmpColor.a;
    }
}

Routine BasicEffects_Other::Effect_SoftAppear(float ammount) {
    auto* img = image();
    if (!img) co_return;
    startSharedFade(*img, ammount);
    // Set before the object is activated, so the image does not show at its old alpha first. Any
    // tint is replaced by white.
    img->color = {1, 1, 1, 0};
    object().setActive(true);
    co_await endOfFrame_;
    co_await stepSharedFade(true);
}

Routine BasicEffects_Other::Effect_SoftDisappear(float ammount) {
    auto* img = image();
    if (!img) co_return;
    // The fade works on tmpImage, which can change while this routine waits; this ref keeps hold
    // of the image whose colour is restored at the end.
    platform::Ref<platform::Image> own(img);
    startSharedFade(*img, ammount);
    img->color = {1, 1, 1, 1};
    object().setActive(true);
    platform::Log::line(object().name() + "CSoftDissapear");
    co_await endOfFrame_;
    co_await stepSharedFade(false);
    // Ready for a later soft appear.
    if (own) own->color = {1, 1, 1, 1};
    // Follows the colour reset with no wait between, so the restored full alpha is not left on
    // show.
    object().setActive(false);
}

Routine BasicEffects_Other::Effect_FadeIn(float ammount) {
    auto* img = image();
    if (!img) co_return;
    // Unlike Effect_SoftAppear, this leaves the colour alone and climbs from the present alpha:
    // from 0.5 by 0.25 it takes two steps.
    startSharedFade(*img, ammount);
    object().setActive(true);
    co_await endOfFrame_;
    co_await stepSharedFade(true);
}

Routine BasicEffects_Other::Effect_FadeOut(float ammount) {
    auto* img = image();
    if (!img) co_return;
    startSharedFade(*img, ammount);
    object().setActive(true);
    co_await endOfFrame_;
    // Ends with the object still active and its image clear; Effect_SoftDisappear is the one that
    // also deactivates it.
    co_await stepSharedFade(false);
}

void BasicEffects_Other::Effect_FadeInByAmmount(float ammount) {
    // A single unclamped change that leaves the shared fade state untouched: 0.9 plus 0.3 gives
    // 1.2.
    if (auto* img = image()) img->color.a += ammount;
}

void BasicEffects_Other::Effect_FadeOutByAmmount(float ammount) {
    if (auto* img = image()) img->color.a -= ammount;
}

Routine BasicEffects_Other::Effect_HideImageForPeriodOfTime(float time) {
    // Looked up directly instead of through image(), so an object without an Image gives no
    // warning and still has its collider switched off.
    platform::Ref<platform::Image> img(object().get<platform::Image>());
    platform::Ref<platform::Collider> col(object().get<platform::Collider>());
    if (img) img->setEnabled(false);
    if (col) col->setEnabled(false);
    co_await platform::seconds(time);
    // Both are enabled after the wait, even if they were off before the call.
    if (img) img->setEnabled(true);
    if (col) col->setEnabled(true);
}

Routine BasicEffects_Other::Effect_HideChildrenForPeriodOfTime(float time) {
    platform::Ref<platform::Collider> col(object().get<platform::Collider>());
    std::vector<platform::Ref<platform::Image>> images;
    // Takes direct children only, and their images are listed now: a child added during the wait
    // is not touched.
    for (std::size_t i = 0; auto* child = object().child(i); ++i)
        if (auto* img = child->get<platform::Image>()) images.emplace_back(img);
    if (col) col->setEnabled(false);
    // No null test is needed here, since nothing has waited since the list was filled; the loop
    // after the wait does need one.
    for (auto& img : images)
        img->setEnabled(false);
    co_await platform::seconds(time);
    if (col) col->setEnabled(true);
    for (auto& img : images)
        if (img) img->setEnabled(true);
}

Routine BasicEffects_Other::Effect_NotDragableForPeriodOfTime(float time) {
    platform::Ref<ItemDrag> item(object().get<ItemDrag>());
    if (!item) co_return;
    // Disables the ItemDrag component alone. The collider keeps its state, which is what the check
    // after the wait reads.
    item->setEnabled(false);
    co_await platform::seconds(time);
    // A finished item has its collider off and stays undraggable.
    auto* col = object().get<platform::Collider>();
    // The item comes back only if a collider exists and is on at this moment.
    if (item && col && col->enabled()) item->setEnabled(true);
}

void BasicEffects_Other::Effect_StopEmitingParticles(bool withChildren) {
    if (auto* p = object().get<platform::ParticleEmitter>()) p->stop();
    // Without the flag only the object's own emitter stops; with it, direct children follow, but
    // not deeper descendants.
    if (!withChildren) return;
    for (std::size_t i = 0; auto* child = object().child(i); ++i)
        if (auto* p = child->get<platform::ParticleEmitter>()) p->stop();
}

Routine BasicEffects_Other::Effect_FillImage(float ammount) {
    auto* img = image();
    if (!img) co_return;
    // Holds its own ref instead of tmpImage, so filling does not disturb a running fade.
    platform::Ref<platform::Image> target(img);
    co_await endOfFrame_;
    // Starts from the present fill: from 0 by 0.25 it is full after four steps. The amount must be
    // positive for the loop to end.
    while (target && target->fillAmount < 1) {
        co_await physicsStep_;
        if (target) target->fillAmount += ammount;
    }
}

void BasicEffects_Other::Effect_SetCanvasAsParent() {
    // With no object named Canvas, the parent stays as it is.
    if (auto* canvas = engine().find("Canvas")) object().setParent(canvas, true);
}

void BasicEffects_Other::describe(platform::ClassBuilder<BasicEffects_Other>& c) {
    // Scene data binds to these strings, so their spelling must stay as it is. Effects that wait
    // are registered with routine, the immediate ones with op.
    c.field("positionTransformHolder", &BasicEffects_Other::positionTransformHolder)
        .field("tempAnimCounter", &BasicEffects_Other::tempAnimCounter)
        .field("tmpImage", &BasicEffects_Other::tmpImage)
        .field("tmpColor", &BasicEffects_Other::tmpColor)
        .op("Effect_Destroy", &BasicEffects_Other::Effect_Destroy)
        .op("Effect_JustEnableItemsTargets", &BasicEffects_Other::Effect_JustEnableItemsTargets)
        .op("Effect_EnableDragableItem", &BasicEffects_Other::Effect_EnableDragableItem)
        .op("Effect_PlayAnimation", &BasicEffects_Other::Effect_PlayAnimation)
        .op("Effect_StopAnimation", &BasicEffects_Other::Effect_StopAnimation)
        .op("IncreaseAnimatorCounter", &BasicEffects_Other::IncreaseAnimatorCounter)
        .routine("Effect_SoftAppear", &BasicEffects_Other::Effect_SoftAppear)
        .routine("Effect_SoftDisappear", &BasicEffects_Other::Effect_SoftDisappear)
        .routine("Effect_FadeIn", &BasicEffects_Other::Effect_FadeIn)
        .routine("Effect_FadeOut", &BasicEffects_Other::Effect_FadeOut)
        .op("Effect_FadeInByAmmount", &BasicEffects_Other::Effect_FadeInByAmmount)
        .op("Effect_FadeOutByAmmount", &BasicEffects_Other::Effect_FadeOutByAmmount)
        .routine("Effect_HideImageForPeriodOfTime", &BasicEffects_Other::Effect_HideImageForPeriodOfTime)
        .routine("Effect_HideChildrenForPeriodOfTime",
                 &BasicEffects_Other::Effect_HideChildrenForPeriodOfTime)
        .routine("Effect_NotDragableForPeriodOfTime", &BasicEffects_Other::Effect_NotDragableForPeriodOfTime)
        .op("Effect_StopEmitingParticles", &BasicEffects_Other::Effect_StopEmitingParticles)
        .routine("Effect_FillImage", &BasicEffects_Other::Effect_FillImage)
        .op("Effect_SetCanvasAsParent", &BasicEffects_Other::Effect_SetCanvasAsParent)
        .op("PlaySound", &BasicEffects_Other::PlaySound)
        .op("StopSound", &BasicEffects_Other::StopSound);
}

} // namespace game
