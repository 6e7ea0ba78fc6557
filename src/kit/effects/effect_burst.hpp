// A short burst on its own object (a sparkle, confetti, a soft sound): its
// particles and its sound start when it appears, and after `lifetime` it
// goes out of play. `keep` leaves the object in the tree, inactive, so its
// name remembers that the burst was shown during this visit.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/routine.hpp"

namespace game {

class EffectBurst : public platform::Behaviour {
public:
    float lifetime = 1.5f;
    bool keep = false;

    void start() override;

    static void describe(platform::ClassBuilder<EffectBurst>& c);

private:
    platform::Routine fadeAway();
};

} // namespace game
