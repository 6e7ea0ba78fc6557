// The screen the game is shown on, in pixels, and conversions through the
// main camera. A service of the engine: the window program keeps it in step
// with the window; headless it is the --size given.
#pragma once

#include "platform/base/math.hpp"

namespace platform {

class Engine;

struct Screen {
    int width = 1080;
    int height = 1920;
    float aspect() const {
        return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    }
    bool multiTouch = true; // the game may switch it off
};

// The screen of an engine (a default one if none was set).
Screen& screenOf(Engine& engine);

} // namespace platform
