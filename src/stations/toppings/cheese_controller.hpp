// A cheese button of the cheeses panel: its catalogue cheese is handed over
// by the controller when the panel opens. A tap chooses it, or, while it is
// locked, offers the video that unlocks it.
#pragma once

#include "core/pizza.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"

namespace game {

class CheeseController : public platform::Behaviour {
public:
    Cheese* cheese = nullptr; // into the shared catalogue

    // Frees the cheese held at this moment (none on the scene's first frame).
    void start() override;
    void SetCurrentCheese();

    static void describe(platform::ClassBuilder<CheeseController>& c);
};

} // namespace game
