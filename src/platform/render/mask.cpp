/*
 * Registers the mask's field and tests a world point against the rectangles of the masks above an
 * object, parent by parent.
 */
#include "platform/render/mask.hpp"

#include "platform/core/scene_object.hpp"

namespace platform {

void Mask::describe(ClassBuilder<Mask>& c) {
    c.sizesPicture().field("showMaskGraphic", &Mask::showMaskGraphic);
}

bool insideMasks(const SceneObject& object, Vec2 world) {
    for (const SceneObject* o = object.parent(); o; o = o->parent()) {
        const Mask* m = o->get<Mask>();
        if (!m || !m->isActiveAndEnabled() || !o->rect) continue;
        // Tested in the mask's own local space, so its rectangle needs no turning.
        if (!o->localRect().contains(o->inverseTransformPoint(world))) return false;
    }
    return true;
}

} // namespace platform
