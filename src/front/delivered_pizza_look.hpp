// Dresses the delivered pizza as it was made so far: the chosen shape in
// the dough's colour (child 1) and the painted sauce layer over it, clipped
// to the shape by its first child, when they exist; an empty plate
// otherwise.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"

namespace game {

class DeliveredPizzaLook : public platform::Behaviour {
public:
    void start() override;

    static void describe(platform::ClassBuilder<DeliveredPizzaLook>& c);
};

} // namespace game
