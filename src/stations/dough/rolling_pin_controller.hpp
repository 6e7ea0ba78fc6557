// The rolling pin: follows the finger under the "topy" marker and rolls
// the dough one step per drag step while it touches an object tagged
// "dough" (for the youngest players, one step per stretch of rolling over
// it); released, it glides home.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/physics/contact_handler.hpp"
#include "platform/view/pointer.hpp"
#include "stations/mixing/travel_steps.hpp"

namespace game {

class RollingPinController : public platform::Behaviour,
                             public platform::PointerHandler,
                             public platform::ContactHandler {
public:
    platform::Ref<platform::SceneObject> stretchPanel;
    bool stretchingDough = false;
    bool canDrag = true;
    // One home shared by every pin, as the station has only one.
    static inline platform::Vec3 startPos{};
    bool learping = false;
    platform::Ref<platform::SceneObject> topy;

    void start() override;
    void onApplicationPause(bool paused) override;
    std::uint32_t pointerEvents() const override {
        return platform::BeginDrag | platform::Drag | platform::EndDrag;
    }
    void onBeginDrag(platform::PointerEvent& e) override;
    void onDrag(platform::PointerEvent& e) override;
    void onEndDrag(platform::PointerEvent& e) override;
    void onTriggerEnter(const platform::Contact& c) override;
    void onTriggerExit(const platform::Contact& c) override;

    void endDragingAndBackToStartPositionAndDisable();
    platform::Routine setRollOnStartPos();

    static void describe(platform::ClassBuilder<RollingPinController>& c);

private:
    bool sliderFull() const;

    TravelSteps travel;
};

} // namespace game
