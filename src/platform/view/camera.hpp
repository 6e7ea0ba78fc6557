// The orthographic camera. The main camera is the active object tagged
// "MainCamera" with a Camera; it is centred on its object's position and
// shows `orthographicSize` world units above and below its centre, and the
// screen's aspect across.
#pragma once

#include "platform/base/math.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"

namespace platform {

class Camera : public Component {
public:
    float orthographicSize = 5;
    Color background{0.2f, 0.2f, 0.25f, 1};

    static Camera* main(Engine& engine);

    float aspect() const; // width / height of the screen
    Vec2 screenToWorld(Vec2 screenPixels) const;
    Vec2 worldToScreen(Vec2 world) const;
    // Screen pixels per world unit.
    float pixelsPerUnit() const;

    static void describe(ClassBuilder<Camera>& c);
};

} // namespace platform
