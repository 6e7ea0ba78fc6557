// On an object whose appearance may bring an interstitial. Every enabling
// of any such object is counted; from the ad manager's startAdtime-th one
// on, each enabling asks for an interstitial, at once or after delaytime.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"

#include <cstdint>

namespace game {

class InertEnable : public platform::Behaviour {
  public:
    bool isdelay = false;
    float delaytime = 1.5f;
    // Enablings of all InertEnable objects since the application started.
    static inline std::int32_t intime = 0;

    void onEnable() override;
    void iv();

    static void describe(platform::ClassBuilder<InertEnable>& c);
};

} // namespace game
