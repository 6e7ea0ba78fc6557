// One seasoning button of the shelf: the scene's controller hands it its
// seasoning when the shelf opens. A tap on a locked one offers the video
// that unlocks it; on a free one, chooses it for sprinkling.
#pragma once

#include "core/pizza.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"

namespace game {

class SeasoningsController : public platform::Behaviour {
public:
    Seasoning* seasoning = nullptr; // an entry of the controller's catalogue

    void setCurrentSeasoning();

    static void describe(platform::ClassBuilder<SeasoningsController>& c);
};

} // namespace game
