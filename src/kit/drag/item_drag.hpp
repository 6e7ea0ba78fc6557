// An item the child drags onto its targets. While it touches a target, the
// target's condition runs (on touch, while resting, or while rubbed); a
// progress bar may show how far along it is. Once enough counted targets are
// done the item is finished: it snaps into the target or flies home, and its
// events fire. The owner calls Initialize() once the item is in place.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/event.hpp"
#include "platform/physics/contact_handler.hpp"
#include "platform/view/pointer.hpp"

#include <optional>
#include <vector>

namespace platform {
class Collider;
class Image;
} // namespace platform

namespace game {

class TargetConditionBase;

class ItemDrag : public platform::Behaviour, public platform::PointerHandler, public platform::ContactHandler {
public:
    // Where startPos stands before Initialize().
    static inline const platform::Vec3 kNotInitialised{2000, 2000, 2000};

    bool isDraggable = true;
    platform::Ref<platform::Image> progressBar; // filled, 0 to 1
    platform::Ref<platform::SceneObject> checkMark;
    int targetsToBeDone = 1;
    std::vector<platform::Ref<platform::Collider>> targets; // each carries a TargetConditionBase
    platform::Ref<platform::SceneObject> topLimitTransform, botLimitTransform, leftLimitTransform,
        rightLimitTransform;
    bool lepring = false;
    float draggingSpeed = 10;
    bool backToStartPosition = false;
    bool goToTargetsPositionPosition = false; // wins over backToStartPosition
    bool lockHorizontalMovement = false, lockVerticalMovement = false;
    bool scaleWhenGrabbed = false;
    platform::Vec3 scaleVector{1, 1, 1};
    bool resizeWhenGrabbed = false;
    platform::Vec2 resizeVector{};
    bool rotateWenGrabbed = false;
    platform::Vec3 rotationVector{}; // degrees; z turns the item
    float waitBeforeItemDone = 0;
    platform::Event itemDone, beginDragEvent, endDragEvent;

    // State.
    platform::Ref<platform::SceneObject> startParent;
    platform::Vec3 startPos = kNotInitialised;
    platform::Vec3 startScale{1, 1, 1};
    platform::Vec2 startDeltaSize{};
    float startRot = 0;
    bool onTargetPlace = false;
    bool itemDoneCalled = false;
    bool itemFinished = false;
    bool isDragging = false;
    platform::Vec2 lastFramePointerPos{}, currentPointerPos{};
    // World positions of the borders, taken once by Initialize().
    std::optional<float> topLimit, botLimit, leftLimit, rightLimit;
    platform::Ref<TargetConditionBase> currentTarget;
    int currentTargetIndex = 0;
    int targetsDone = 0;
    float periodOfTime = 1;
    float ammount = 0;

    void Initialize();
    void CallEndDrag();
    void ItemDone();
    void BackToStartPosition();
    int GetCurrentTargetIndex() const { return currentTargetIndex; }
    void DecreseTargetsToBeDone();
    TargetConditionBase* GetCurrentTarget() const;
    void ItemReset();
    // The sound hooks of the BasicEffects_Other on the item, if any.
    void playSound();
    void stopSound();

    std::uint32_t pointerEvents() const override {
        return platform::BeginDrag | platform::Drag | platform::EndDrag;
    }
    void onBeginDrag(platform::PointerEvent& e) override;
    void onDrag(platform::PointerEvent& e) override;
    void onEndDrag(platform::PointerEvent& e) override;
    void onTriggerEnter(const platform::Contact& c) override;
    void onTriggerExit(const platform::Contact& c) override;

    platform::Routine stayOnTarget();
    platform::Routine rubTarget();
    platform::Routine fillProgressUpTo(float value);
    platform::Routine moveToLocalPosition(platform::Vec3 goal);
    platform::Routine waitThenItemDone();

    static void describe(platform::ClassBuilder<ItemDrag>& c);

private:
    void setIndicators(bool on);
    void setIndicator(platform::Collider& target, bool on);
    void targetDone();
    void disconnect();
    void progressStep();
    void startContactRoutine(platform::Routine (ItemDrag::*routine)());
    platform::Event::ListenerId doneListener_ = 0;
    platform::RoutineId contactRoutine_ = 0;
    platform::PointerEvent currentEventData_;
};

} // namespace game
