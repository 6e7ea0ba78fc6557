// The orthographic camera. The main camera is the active object tagged
// "MainCamera" with a Camera; it is centred on its object's position and
// shows `orthographicSize` world units above and below its centre, and the
// screen's aspect across. A screen narrower than `narrowestAspect` (a tall
// phone) sees more height instead of less width, so what the design fits
// across 9:16 stays on screen.
#pragma once

#include "platform/base/math.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"

namespace platform {

class Camera : public Component {
public:
    float orthographicSize = 5;
    float narrowestAspect = 1080.0f / 1920.0f;
    Color background{0.2f, 0.2f, 0.25f, 1};

    static Camera* main(Engine& engine);

    float aspect() const; // width / height of the screen
    // World units shown above and below the centre on this screen.
    float halfHeight() const;
    Vec2 screenToWorld(Vec2 screenPixels) const;
    Vec2 worldToScreen(Vec2 world) const;
    // Screen pixels per world unit.
    float pixelsPerUnit() const;

    static void describe(ClassBuilder<Camera>& c);
};

} // namespace platform
