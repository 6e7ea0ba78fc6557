// The sauce bowl of the painting station: dragged by the finger (never above
// "topy"), tilted to pour; its stream shows while it is over the plate, with
// the pouring sound when music and sound are on. The first drag movement
// only arms the painting; let go, it glides back to where it started.
#pragma once

#include "core/pizza.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/physics/contact_handler.hpp"
#include "platform/view/pointer.hpp"

#include <vector>

namespace game {

class bowlWithSaucePaint : public platform::Behaviour,
                           public platform::PointerHandler,
                           public platform::ContactHandler {
public:
    static constexpr float kTilt = 22; // degrees while pouring

    platform::Vec3 startPos{};
    bool draging = false;
    std::vector<SpriteRef> sprites; // the stream's frames, three at least
    int counterForSptes = 0;
    platform::Ref<platform::SceneObject> sauceImage;
    platform::Ref<platform::SceneObject> topy;
    bool tutorialEnabled = true;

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

    void pausedFunc();
    platform::Routine changeImageOFsauce();
    platform::Routine putBowlWithSauceBack();

    static void describe(platform::ClassBuilder<bowlWithSaucePaint>& c);

private:
    bool armed() const;
    void arm();
    void showStream(bool on);
    void pouringSound(bool on);
};

} // namespace game
