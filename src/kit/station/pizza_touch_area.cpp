/*
 * Passes pointer enter and leave events over the pizza on to the controller of the active station
 * scene, found once and then kept.
 */
#include "kit/station/pizza_touch_area.hpp"

#include "kit/station/pizza_touch_target.hpp"
#include "kit/station/station.hpp"
#include "platform/core/engine.hpp"

namespace game {

bool puttingToppingsOrCheesesOnPizza::inStationScene() const {
    const std::string& scene = engine().activeSceneName();
    return scene == kToppingsScene || scene == kBakeScene;
}

// The reference stands for one of the two cached members, so assigning it fills that cache; a
// lookup that finds nothing leaves it null for the next call to retry.
PizzaTouchTarget* puttingToppingsOrCheesesOnPizza::target() {
    const std::string& scene = engine().activeSceneName();
    // Any scene but the toppings one selects bscs_, which is why callers ask inStationScene first.
    PizzaTouchTarget*& slot = scene == kToppingsScene ? ctsc_ : bscs_;
    if (!slot) slot = stationOf<PizzaTouchTarget>(engine());
    return slot;
}

void puttingToppingsOrCheesesOnPizza::start() {
    // The early lookup only fills the cache; its result is dropped.
    if (inStationScene()) target();
    startPos = object().position();
}

void puttingToppingsOrCheesesOnPizza::onPointerEnter(platform::PointerEvent&) {
    if (!inStationScene()) return;
    if (auto* t = target()) t->pointerEnteredPizza();
}

void puttingToppingsOrCheesesOnPizza::onPointerExit(platform::PointerEvent&) {
    if (!inStationScene()) return;
    if (auto* t = target()) t->pointerLeftPizza();
}

void puttingToppingsOrCheesesOnPizza::describe(platform::ClassBuilder<puttingToppingsOrCheesesOnPizza>& c) {
    c.field("startPos", &puttingToppingsOrCheesesOnPizza::startPos)
        .shown("ctsc", [](const puttingToppingsOrCheesesOnPizza& a) { return a.ctsc_ != nullptr; })
        .shown("bscs", [](const puttingToppingsOrCheesesOnPizza& a) { return a.bscs_ != nullptr; });
}

} // namespace game
