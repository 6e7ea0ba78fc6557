// What the ingredient and ladle hints ask of a station that fills a bowl
// from a table of ingredients, one due at a time (the dough and sauce
// stations).
#pragma once

#include "kit/station/station.hpp"

namespace game {

class IngridientTutorial;
class LadleTutorial;

class BowlStation : public Station {
public:
    virtual IngridientTutorial* ingridientHint() const = 0;
    virtual LadleTutorial* ladleHint() const = 0;
    // The table slot whose turn it is (`indexOfIngridient`).
    virtual int dueIngredient() const = 0;
    virtual int tableSlotCount() const = 0;
    // Slot i's object; none past the end or when it is gone.
    virtual platform::SceneObject* tableSlot(int i) const = 0;
    // Ingredients are cut and salt and pepper shaken here before they go into
    // the bowl, so the ingredient hint may pulse over what is to be tapped.
    virtual bool cutsAndShakes() const { return false; }
};

} // namespace game
