/*
 * Turns the distance a dragged tool covers inside its area into whole steps.
 */
#include "stations/mixing/travel_steps.hpp"

#include <cmath>

namespace game {

void TravelSteps::restart(platform::Vec3 at) {
    last_ = at;
    carried_ = 0;
}

int TravelSteps::moveTo(platform::Vec3 at, bool inside) {
    const float dx = at.x - last_.x, dy = at.y - last_.y;
    last_ = at;
    if (!inside || stretch_ <= 0) {
        carried_ = 0;
        return 0;
    }
    carried_ += std::sqrt(dx * dx + dy * dy);
    // The remainder carries over: with a stretch of 0.78125, travel of 2.0 gives 2 steps and keeps
    // 0.4375.
    const int steps = static_cast<int>(carried_ / stretch_);
    carried_ -= static_cast<float>(steps) * stretch_;
    return steps;
}

} // namespace game
