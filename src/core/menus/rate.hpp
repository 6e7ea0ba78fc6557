// The rate pop-up's class-wide counters, which the menu manager fills from
// the store when the main scene starts. The pop-up's own behaviour joins
// them later.
#pragma once

#include <cstdint>

namespace game {

struct Rate {
    static inline std::int32_t alreadyRated = 0;     // 1: rated or declined, never ask again
    static inline std::int32_t appStartedNumber = 0; // main-scene starts counted towards asking
};

} // namespace game
