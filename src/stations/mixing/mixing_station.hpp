// What the ingredient slots and the ladle ask of the station they work in:
// the dough station and the sauce station. The station's controller
// implements it; the tools keep the ingredient's way and the ladle's
// stirring, and hand the station the steps that are its own (what a pour
// changes in the bowl, what happens once an ingredient is in).
#pragma once

#include "kit/station/bowl_station.hpp"

namespace platform {
class Image;
}

namespace game {

class IngridientDragController;

class MixingStation : public BowlStation {
public:
    static MixingStation* of(platform::Engine& engine) { return stationOf<MixingStation>(engine); }

    // Where ingredients pour (`fillPointAnimations`).
    virtual platform::SceneObject* pouringPoint() const = 0;
    // The bowl's contents picture, swapped and faded while mixing.
    virtual platform::Image* bowlPicture() const = 0;
    // The table and the bowl are on screen: drags steer the ingredient hint.
    virtual bool ingredientPanelOpen() const = 0;
    // The ladle is on screen: its drags steer the ladle hint.
    virtual bool mixingPanelOpen() const = 0;
    // How far right of the pouring point water pours.
    virtual float waterPourShift() const { return 0; }
    // The station's bowl object, where shakers are held; none if it has none.
    virtual platform::SceneObject* shakerBowl() const { return nullptr; }

    // The station's own steps of an ingredient's way into the bowl.
    virtual void ingredientDragBegan(IngridientDragController& slot) = 0;
    virtual void ingredientPoured(IngridientDragController& slot) = 0;
    virtual void ingredientInBowl(IngridientDragController& slot) = 0;
    // Where ingredients are cut first (`cutsAndShakes`): the due slot, still
    // with pieces to cut, was touched; the station opens its cutting board.
    virtual void openCutting(IngridientDragController&) {}
    // The slot after `slot` becomes due (a shaker emptied or an ingredient in).
    virtual void nextSlotDue(IngridientDragController&) {}

    // One mixing step of the ladle; the station finishes mixing on the step
    // after its slider is full.
    virtual void Mix() = 0;
    // Every 0.3 s of stirring, after the bowl picture changed: the fades.
    virtual void mixingPictureChanged(platform::Image& bowl) = 0;
};

} // namespace game
