// Two markers for screens whose appearance starts the ad manager's
// log-only real-time countdown (insertdelay3): showads sets 1.5 s,
// showad1 sets 1 s. Neither asks for an ad.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"

namespace game {

class showads : public platform::Behaviour {
  public:
    void onEnable() override;
};

class showad1 : public platform::Behaviour {
  public:
    void onEnable() override;
};

} // namespace game
