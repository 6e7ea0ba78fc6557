// The game's controls too small for a small finger: every interface object
// that takes taps (a Button, Toggle or click handler) or drags (a drag
// handler or an interactable Slider), active or not, whose biggest hit
// area is under the size. A hit area is the control's own picture, or
// a picture under it that hands its presses up to it (an
// invisible capture area, say), counted as far as it is on the canvas and
// clear of the simulated banner.
#pragma once

#include "platform/base/math.hpp"

#include <string>
#include <vector>

namespace platform {
class Engine;
}

namespace pizza_test {

// Design pixels: about 15 mm and 20 mm on a 6.1-inch phone.
inline constexpr float kTapTarget = 250;
inline constexpr float kDragHandle = 330;

struct SmallTarget {
    std::string path;
    std::string control; // "Button", "Toggle", "Slider" or the handler's class
    bool drag = false;
    platform::Rect best; // the biggest hit area found, design pixels; empty if none
    bool active = true;
};

std::vector<SmallTarget> smallTouchTargets(platform::Engine& engine);

// One line per target: "path (Button, tap) biggest 120x80 (inactive)".
std::string describe(const std::vector<SmallTarget>& targets);

} // namespace pizza_test
