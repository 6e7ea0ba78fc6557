/*
 * Turns a pointer's screen position into a world point through the main camera, limits it, and
 * places an object there. When no point can be found the object is left where it is.
 */
#include "platform/input/finger_follow.hpp"

#include "platform/core/engine.hpp"
#include "platform/view/camera.hpp"
#include "platform/view/screen.hpp"

#include <algorithm>

namespace platform {

std::optional<Vec2> FingerFollow::point(Engine& engine, const PointerEvent& e) const {
    const Camera* cam = Camera::main(engine);
    if (!cam) return std::nullopt;
    Vec2 w = cam->screenToWorld(e.screen);
    if (insideView) {
        const Vec2 c = cam->object().position().xy();
        // A half height of 5 and an aspect of 0.5 allow x 2.5 either side of the camera.
        const float halfH = cam->halfHeight(), halfW = halfH * cam->aspect();
        w.x = std::clamp(w.x, c.x - halfW, c.x + halfW);
        w.y = std::clamp(w.y, c.y - halfH, c.y + halfH);
    }
    // Applied last, so the ceiling wins even when it lies below the view.
    if (ceiling) w.y = std::min(w.y, ceiling->position().y);
    return w;
}

bool FingerFollow::follow(SceneObject& object, const PointerEvent& e, float z) const {
    Engine* engine = object.engine();
    const auto p = engine ? point(*engine, e) : std::nullopt;
    if (!p) return false;
    object.setPosition({p->x, p->y, z});
    return true;
}

} // namespace platform
