// The ladle: armed once every ingredient is in the bowl; each drag step
// inside the bowl's "fillRegion" is one mixing step of the station
// (MixingStation), and a routine swaps and fades the bowl pictures every
// 0.3 s meanwhile. For the youngest players a mixing step is a stretch of
// the ladle's travel in the bowl instead, and each step changes the picture.
#pragma once

#include "core/pizza.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/physics/contact_handler.hpp"
#include "platform/view/pointer.hpp"
#include "stations/mixing/travel_steps.hpp"

#include <vector>

namespace platform {
class Image;
}

namespace game {

class Ladle : public platform::Behaviour, public platform::PointerHandler, public platform::ContactHandler {
public:
    platform::Vec3 startPos;
    bool fillreadyforMixing = false;
    bool fillMixing = false;
    bool learping = true;
    std::vector<SpriteRef> ingridientsWhenMixing;
    platform::Ref<platform::Image> imageForChangeIngWhenMixing;
    bool soundOn = false;
    int indexForIngridientsWhenMixing = 0;
    bool mixing = false;
    bool changeIngStarted = false;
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

    void setonstart();
    platform::Routine setRollOnStartPos();
    platform::Routine waitForSecAndChangeSpriteInBowlWhenMixing();

    static void describe(platform::ClassBuilder<Ladle>& c);

private:
    // The hint's resume on release or pause; false when the station's mixing
    // panel is not on screen.
    bool resumeHint();
    // Swaps the bowl picture to the next mixing picture and lets the station fade.
    void changeBowlPicture();

    TravelSteps travel;
};

} // namespace game
