// On an object that exists only for the youngest players (the title's
// grown-up button): with the build's switch off it leaves play at once.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"

namespace game {

class YoungPlayersOnly : public platform::Behaviour {
public:
    void awake() override;
    static void describe(platform::ClassBuilder<YoungPlayersOnly>&) {}
};

} // namespace game
