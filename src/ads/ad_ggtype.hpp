// On objects that must disappear when ads are off (ad level 0): shortly
// after each enabling, the object switches itself off.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"

namespace game {

class ADGGType : public platform::Behaviour {
  public:
    void onEnable() override;
    void iv();

    static void describe(platform::ClassBuilder<ADGGType>& c);
};

} // namespace game
