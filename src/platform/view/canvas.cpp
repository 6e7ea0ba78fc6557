#include "platform/view/canvas.hpp"

#include "platform/core/engine.hpp"
#include "platform/view/camera.hpp"
#include "platform/view/screen.hpp"

namespace platform {

void Canvas::describe(ClassBuilder<Canvas>& c) {
    c.field("referenceResolution", &Canvas::referenceResolution).field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::designPixelsPerUnit() const {
    Engine* e = object().engine();
    Camera* cam = e ? Camera::main(*e) : nullptr;
    float size = cam ? cam->orthographicSize : 5.0f;
    return referenceResolution.y / (2 * size);
}

void Canvas::layout() {
    SceneObject& o = object();
    Engine* e = o.engine();
    if (!e) return;
    if (!o.rect) o.rect = RectLayout{};
    float aspect = screenOf(*e).aspect();
    // The camera's view in height (the reference height, or more on a
    // screen too narrow for the reference width); the width follows.
    Camera* view = Camera::main(*e);
    float height = referenceResolution.y * (view ? view->halfHeight() / view->orthographicSize : 1.0f);
    o.rect->anchorMin = o.rect->anchorMax = {0.5f, 0.5f};
    o.rect->pivot = {0.5f, 0.5f};
    o.rect->sizeDelta = {height * aspect, height};
    o.rect->anchoredPosition = {};
    float k = 1.0f / designPixelsPerUnit();
    o.localScale = {k, k, 1};
    o.localRotation = 0;
    if (o.parent()) return; // a nested canvas follows its parent
    Camera* cam = Camera::main(*e);
    Vec2 c = cam ? cam->object().position().xy() : Vec2{};
    o.setLocalPosition({c.x, c.y, 0});
}

} // namespace platform
