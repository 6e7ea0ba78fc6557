// An ingredient slot on the table of a station that fills a bowl: the due
// ingredient is dragged to the bowl, captured on touch, glides to the
// pouring point, pours (its animation calls back), glides home and then
// counts as in the bowl. The station (MixingStation) takes the steps that
// are its own. Where ingredients are cut and shaken (the sauce), a tap on
// the due slot opens the cutting board or brings a shaker over the bowl, and
// the pours drop pieces and herbs into it.
#pragma once

#include "core/pizza.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/physics/contact_handler.hpp"
#include "platform/view/pointer.hpp"

namespace platform {
class Animator;
}

namespace game {

class IngridientTutorial;

class IngridientDragController : public platform::Behaviour,
                                 public platform::PointerHandler,
                                 public platform::ContactHandler {
public:
    bool water = false;
    bool scattering = false;
    platform::Ref<platform::Animator> animator;
    platform::Vec3 startPos;
    bool learping = false;
    bool bowlCollEntered = false;
    int index = 0;
    bool enabledForDrag = false;
    Ingridient ingridient;
    int RemainingCutts = 0;
    bool salt_or_pepper = false;
    platform::Ref<platform::SceneObject> bowl;
    bool returnStreightToStart = false;
    platform::Ref<platform::SceneObject> labelName;
    platform::Ref<platform::SceneObject> topy;
    int siblingsIndex = 0;

    void start() override;
    void onApplicationPause(bool paused) override;

    std::uint32_t pointerEvents() const override {
        return platform::BeginDrag | platform::Drag | platform::EndDrag | platform::PointerClick;
    }
    void onPointerClick(platform::PointerEvent& e) override;
    void onBeginDrag(platform::PointerEvent& e) override;
    void onDrag(platform::PointerEvent& e) override;
    void onEndDrag(platform::PointerEvent& e) override;
    void onTriggerEnter(const platform::Contact& c) override;
    void onTriggerExit(const platform::Contact& c) override;

    // Pouring animation events.
    void fillBowl();
    void startSound();
    void stopSound();
    void goBack();
    void fillBowlWithTomatosOrGarlic();
    void fillWithOregano();
    void fillWithOil();
    // The shaker's ring was swept its number of times.
    void salt_pepper_finished();

    platform::Routine reachFillPoint();
    platform::Routine MoveBackIngridientOnStartPlace();
    platform::Routine MoveBackIngridientOnStartPlace2();
    platform::Routine glideHome();
    platform::Routine MoveSaltOrPepperToBowlPos();
    platform::Routine fillWithTomatos();
    platform::Routine fillWithGarlics();
    void fillBowlAndPrepareNextIng();

    static void describe(platform::ClassBuilder<IngridientDragController>& c);

private:
    bool panelOpen() const;
    bool somethingDue() const;
    // Another slot's turn: a touch here is answered with a wiggle.
    bool notDue() const;
    IngridientTutorial* hint() const;
    platform::SceneObject* hintObject() const;
    // The pieces under child 0 of the named bowl object show one by one.
    platform::Routine dropPieces(const char* holder, float gap);
};

} // namespace game
