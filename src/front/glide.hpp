// The straight-line glide the front scenes use: the fraction of the way
// grows with the time spent, clamped at the end point.
#pragma once

#include "platform/base/math.hpp"

#include <algorithm>

namespace game {

inline platform::Vec3 glideAt(platform::Vec3 from, platform::Vec3 to, float fraction) {
    const float k = std::clamp(fraction, 0.0f, 1.0f);
    return from + (to - from) * k;
}

} // namespace game
