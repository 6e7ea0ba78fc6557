// Small effects on their own object, bound in scene data to the drag kit's
// events with at most one argument: fades and soft appearing of its image,
// filling it, hiding it or its children for a while, making its item
// undraggable for a while, animation states, moving it under the canvas,
// destroying it. The fades share one image and one per-step change, so a
// newer fade sets the step of one still running.
#pragma once

#include "platform/base/math.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/routine.hpp"

#include <string>

namespace platform {
class Image;
}

namespace game {

class BasicEffects_Other : public platform::Behaviour {
public:
    platform::Ref<platform::SceneObject> positionTransformHolder;
    int tempAnimCounter = 0;
    platform::Ref<platform::Image> tmpImage; // what the running fades work on
    platform::Color tmpColor{0, 0, 0, 0};    // their per-step change; alpha only

    void Effect_Destroy();
    void Effect_JustEnableItemsTargets();
    void Effect_EnableDragableItem(bool enabled);
    void Effect_PlayAnimation(std::string animStateName);
    void Effect_StopAnimation();
    void IncreaseAnimatorCounter();
    platform::Routine Effect_SoftAppear(float ammount);
    platform::Routine Effect_SoftDisappear(float ammount);
    platform::Routine Effect_FadeIn(float ammount);
    platform::Routine Effect_FadeOut(float ammount);
    void Effect_FadeInByAmmount(float ammount);
    void Effect_FadeOutByAmmount(float ammount);
    platform::Routine Effect_HideImageForPeriodOfTime(float time);
    platform::Routine Effect_HideChildrenForPeriodOfTime(float time);
    platform::Routine Effect_NotDragableForPeriodOfTime(float time);
    void Effect_StopEmitingParticles(bool withChildren);
    platform::Routine Effect_FillImage(float ammount);
    void Effect_SetCanvasAsParent();
    // The item's sound hooks: the kit's items make no sound of their own.
    void PlaySound() {}
    void StopSound() {}

    static void describe(platform::ClassBuilder<BasicEffects_Other>& c);

private:
    platform::Image* image();
    // The shared fade state (tmpImage, tmpColor) starts on `img`, its object shown.
    void startSharedFade(platform::Image& img, float ammount);
    // Each physics step moves the shared fade's alpha by its amount, up until
    // opaque or down until clear.
    platform::Routine stepSharedFade(bool up);
    // Made once: the running effects wait on these and allocate nothing per step.
    const platform::WaitAwaiter endOfFrame_ = platform::endOfFrame();
    const platform::WaitAwaiter physicsStep_ = platform::physicsStep();
};

} // namespace game
