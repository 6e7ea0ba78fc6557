// The rewarded video that unlocks the item a station's video pop-up offers
// (the game manager's current item to unlock): a watched video ends in the
// manager's `unlock()`; one closed early or failed unlocks nothing.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"

namespace game {

class VideoUnlockOffer : public platform::Behaviour {
public:
    void watch();

    static void describe(platform::ClassBuilder<VideoUnlockOffer>& c);
};

} // namespace game
