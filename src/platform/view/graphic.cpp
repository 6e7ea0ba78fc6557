/*
 * Hit-tests in the object's local space, against its unrotated rectangle; an object with no
 * rectangle is never hit.
 */
#include "platform/view/graphic.hpp"

#include "platform/core/scene_object.hpp"

namespace platform {

void Graphic::describe(ClassBuilder<Graphic>& c) {
    c.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

bool Graphic::hitTest(Vec2 world) const {
    const SceneObject& o = object();
    if (!o.rect) return false;
    Vec2 local = o.inverseTransformPoint(world);
    return o.localRect().contains(local);
}

} // namespace platform
