// Steps earned by how far a dragged tool travels inside its area, for the
// youngest players: a stir or a roll lasts as long as the child keeps moving
// the tool, however many frames the drag happens to take.
#pragma once

#include "platform/base/math.hpp"

namespace game {

class TravelSteps {
public:
    // About a short stroke of a small finger: 150 design pixels (192 a world unit).
    static constexpr float kStretch = 150.0f / 192.0f;

    explicit TravelSteps(float stretch = kStretch) : stretch_(stretch) {}

    // A new press: travel counts from here.
    void restart(platform::Vec3 at);
    // The tool is now at `at`; travel outside the area is dropped. Hands back
    // the whole stretches travelled inside since the last call.
    int moveTo(platform::Vec3 at, bool inside);

private:
    float stretch_;
    float carried_ = 0;
    platform::Vec3 last_{};
};

} // namespace game
