// Keeps a native ad icon on screen: asked for 2.5 s after the first frame
// when the build has one (hasMore), then asked again every time2 seconds
// of real time at the authored position and size.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"

#include <cstdint>

namespace game {

class showiconzidon : public platform::Behaviour {
  public:
    float time1 = 0;
    float time2 = 0; // refresh period, seconds
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t s = 0;

    void start() override;
    void update() override;
    void text();

    static void describe(platform::ClassBuilder<showiconzidon>& c);
};

} // namespace game
