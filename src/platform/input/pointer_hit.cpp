/*
 * Converts a screen point to world units and finds the object drawn on top there. topHit() walks
 * the roots in order with a single result pointer that later hits overwrite, so the whole tree is
 * visited and there is no early exit.
 */
#include "platform/input/pointer_hit.hpp"

#include "platform/core/component.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/hit_filter.hpp"
#include "platform/view/camera.hpp"
#include "platform/view/collider.hpp"
#include "platform/view/graphic.hpp"
#include "platform/view/screen.hpp"

namespace platform {
namespace {

bool hitsObject(const SceneObject& o, Vec2 world) {
    for (auto& c : o.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget && g->hitTest(world))
            return true;
        if (auto* col = dynamic_cast<const Collider*>(c.get()); col && col->overlapPoint(world)) return true;
    }
    return false;
}

// One enabled filter that refuses the point is enough, whatever the object's other components say.
bool filteredOut(const SceneObject& o, Vec2 world) {
    for (auto& c : o.components()) {
        auto* f = dynamic_cast<const HitFilter*>(c.get());
        if (f && c->isActiveAndEnabled() && !f->letsHitThrough(world)) return true;
    }
    return false;
}

// No game code runs during the walk, so plain pointers are safe here.
void walk(SceneObject& o, Vec2 world, SceneObject*& top) {
    // Returning here skips the whole subtree, which is why checking activeSelf() is enough: an
    // inactive ancestor has already stopped the walk.
    if (!o.activeSelf() || o.destroyed() || filteredOut(o, world)) return;
    if (hitsObject(o, world)) top = &o;
    // Children are tried even when the parent was missed, since they may lie outside its shape.
    for (auto& child : o.children())
        walk(*child, world, top);
}

} // namespace

Vec2 pointerWorld(Engine& engine, Vec2 screen) {
    if (Camera* cam = Camera::main(engine)) return cam->screenToWorld(screen);
    const Screen& s = screenOf(engine);
    const float halfH = 5, halfW = halfH * s.aspect();
    const float w = s.width > 0 ? static_cast<float>(s.width) : 1.0f;
    const float h = s.height > 0 ? static_cast<float>(s.height) : 1.0f;
    return {(screen.x / w - 0.5f) * 2 * halfW, (0.5f - screen.y / h) * 2 * halfH};
}

SceneObject* topHit(Engine& engine, Vec2 world) {
    SceneObject* top = nullptr;
    for (auto& root : engine.roots())
        walk(*root, world, top);
    return top;
}

} // namespace platform
