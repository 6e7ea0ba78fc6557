// The knife on the cutting board. It glides to the top of the piece's
// current line, lets the finger pull it down that line only, and at the
// line's end (an "endPoint" trigger) cuts: the next line, or, after the
// last, the piece's final parts, the piece taken away and the knife back on
// its stand, where it asks the station for the next piece.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/physics/contact_handler.hpp"
#include "platform/view/pointer.hpp"

namespace game {

class ObjForCutting;

class Knife : public platform::Behaviour, public platform::PointerHandler, public platform::ContactHandler {
public:
    platform::Ref<platform::SceneObject> forCut;
    platform::Ref<platform::SceneObject> knifeStartPos;
    platform::Ref<ObjForCutting> objForCutScript;
    bool cuting_possible = false;
    bool pozicioniran = false;
    platform::Vec3 startPosition;
    platform::Vec3 knifeStand;
    bool moveenabled = false;
    platform::Ref<platform::SceneObject> TutorialCut;

    void start() override;

    std::uint32_t pointerEvents() const override {
        return platform::BeginDrag | platform::Drag | platform::EndDrag;
    }
    void onBeginDrag(platform::PointerEvent& e) override;
    void onDrag(platform::PointerEvent& e) override;
    void onEndDrag(platform::PointerEvent& e) override;
    void onTriggerEnter(const platform::Contact& c) override;

    platform::Routine SetToNextStartPoint();
    platform::Routine waitForSecThenTakeNextObjForCut();
    platform::Routine SetToKnifeStandPoint();

    static void describe(platform::ClassBuilder<Knife>& c);

private:
    ObjForCutting* piece() const;
    void hideHint();
    void cutSound();
};

} // namespace game
