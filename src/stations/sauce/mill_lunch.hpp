// The mill on a shaker: while the finger drags on it, it turns to point at
// the finger, so moving round the shaker sweeps its arm over the ring of
// stars; over the bowl it grinds (an effect with a picture, an animation and
// a sound) while the finger moves.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/physics/contact_handler.hpp"
#include "platform/view/pointer.hpp"

namespace platform {
class Body;
class Camera;
} // namespace platform

namespace game {

class SaltAndPepperController;

class MillLunch : public platform::Behaviour, public platform::PointerHandler, public platform::ContactHandler {
public:
    platform::Ref<platform::Camera> cam;
    platform::Ref<platform::Body> body;
    bool MillEnabled = false;
    platform::Ref<platform::SceneObject> forAnimation;

    void awake() override;
    void update() override;

    std::uint32_t pointerEvents() const override {
        return platform::BeginDrag | platform::Drag | platform::EndDrag;
    }
    void onBeginDrag(platform::PointerEvent& e) override;
    void onDrag(platform::PointerEvent& e) override;
    void onEndDrag(platform::PointerEvent& e) override;
    void onTriggerEnter(const platform::Contact& c) override;

    // The grinding effect's picture and animation, and its sound.
    void grinding(bool on);
    void grindingSound(bool on);

    static void describe(platform::ClassBuilder<MillLunch>& c);

private:
    SaltAndPepperController* shaker() const;
    bool shakerOverBowl() const;
};

} // namespace game
