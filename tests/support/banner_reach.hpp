// The game's controls that the simulated banner covers: interface objects
// with a Button, Toggle, Slider or a drag handler whose rectangle on screen
// meets the banner's, for the screen the engine has now.
#pragma once

#include "platform/base/math.hpp"

#include <string>
#include <vector>

namespace platform {
class Camera;
class Engine;
class SceneObject;
struct Screen;
} // namespace platform

namespace pizza_test {

struct CoveredControl {
    std::string path;    // the object's scene path
    std::string control; // "Button", "Slider", "Toggle", or the drag handler's class
    platform::Rect rect; // on screen, in design pixels as bannerDesignRect gives the banner
    bool active = true;  // inactive ones (a pop-up not open yet) are listed too
};

// The object's rectangle through the main camera, as the bounding box of its
// corners (it may be rotated), in design pixels from the bottom-left, y up.
platform::Rect designRectOf(const platform::SceneObject& o, const platform::Camera& camera,
                            const platform::Screen& screen);

// Every loaded object, active or not, in tree order.
std::vector<CoveredControl> controlsUnderBanner(platform::Engine& engine);
// The same for any area of the canvas, in design pixels from its bottom-left
// corner, y up (a strip along the bottom edge wider than the banner, say).
std::vector<CoveredControl> controlsMeeting(platform::Engine& engine, platform::Rect area);

// Any interface object's rectangle on screen, the same way (empty without a camera).
platform::Rect designRect(platform::Engine& engine, const platform::SceneObject& object);

// One line per control: "path (Button) at x,y wxh", "(inactive)" after it.
std::string describe(const std::vector<CoveredControl>& controls);

} // namespace pizza_test
