// Marks the sauce bowl's button in the painting scene; it holds nothing and
// does nothing.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"

namespace game {

class sauceBtn : public platform::Behaviour {
public:
    static void describe(platform::ClassBuilder<sauceBtn>&) {}
};

} // namespace game
