/*
 * Finds the main camera and converts between screen pixels and world units. Both conversions rest
 * on halfHeight() and the screen's aspect, so they stay inverses of each other only while they
 * share the same formula.
 */
#include "platform/view/camera.hpp"

#include "platform/core/engine.hpp"
#include "platform/view/screen.hpp"

namespace platform {

void Camera::describe(ClassBuilder<Camera>& c) {
    c.field("orthographicSize", &Camera::orthographicSize)
        .field("narrowestAspect", &Camera::narrowestAspect)
        .field("background", &Camera::background);
    c.shown("aspect", [](const Camera& cam) { return cam.aspect(); });
}

// Returns the first match in the engine's order, or null when there is none.
Camera* Camera::main(Engine& engine) {
    Camera* found = nullptr;
    engine.forEachOf<Camera>([&](Camera& c) {
        if (!found && c.isActiveAndEnabled() && c.object().tag == "MainCamera") found = &c;
    });
    return found;
}

float Camera::aspect() const {
    Engine* e = object().engine();
    return e ? screenOf(*e).aspect() : 1080.0f / 1920.0f;
}

float Camera::halfHeight() const {
    float a = aspect();
    // Keeps the visible width fixed: with size 5, narrowest aspect 0.5625 and aspect 0.45, the
    // half height is 6.25 and the half width 2.8125, the same as 5 * 0.5625.
    if (a > 0 && narrowestAspect > 0 && a < narrowestAspect) return orthographicSize * (narrowestAspect / a);
    return orthographicSize;
}

float Camera::pixelsPerUnit() const {
    Engine* e = object().engine();
    float h = e ? static_cast<float>(screenOf(*e).height) : 1920.0f;
    return h / (2 * halfHeight());
}

// Pixel y grows downwards and world y upwards, hence the flipped sign. The screen's width and
// height must not be zero.
Vec2 Camera::screenToWorld(Vec2 px) const {
    Engine* e = object().engine();
    Screen s = e ? screenOf(*e) : Screen{};
    Vec2 c = object().position().xy();
    float halfH = halfHeight(), halfW = halfH * s.aspect();
    return {c.x + (px.x / static_cast<float>(s.width) - 0.5f) * 2 * halfW,
            c.y + (0.5f - px.y / static_cast<float>(s.height)) * 2 * halfH};
}

Vec2 Camera::worldToScreen(Vec2 w) const {
    Engine* e = object().engine();
    Screen s = e ? screenOf(*e) : Screen{};
    Vec2 c = object().position().xy();
    float halfH = halfHeight(), halfW = halfH * s.aspect();
    return {((w.x - c.x) / (2 * halfW) + 0.5f) * static_cast<float>(s.width),
            (0.5f - (w.y - c.y) / (2 * halfH)) * static_cast<float>(s.height)};
}

} // namespace platform
