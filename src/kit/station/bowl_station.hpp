// What the ingredient and ladle hints ask of a station that fills a bowl
// from a table of ingredients, one due at a time (the dough and sauce
// stations).
#pragma once

#include "kit/station/station.hpp"

#include <vector>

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
    // Pieces of slot i still to cut before it may go into the bowl.
    virtual int cutsLeft(int) const { return 0; }
    // Slot i is a salt or pepper shaker.
    virtual bool shakerAt(int) const { return false; }
    // The ring of slot i's shaker, in sweeping order; empty when it has none.
    virtual std::vector<platform::SceneObject*> shakerRing(int) const { return {}; }
    // The hint pulsed over slot i's shaker.
    virtual void shakerHinted(int) {}
    // The table and the bowl are shown again (the cutting board hidden).
    virtual void showTable() {}
};

} // namespace game
