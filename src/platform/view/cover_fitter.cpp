/*
 * Scales the rectangle by one factor until it covers its parent, starting each time from the size
 * recorded in awake().
 */
#include "platform/view/cover_fitter.hpp"

#include "platform/core/scene_object.hpp"

#include <algorithm>

namespace platform {

void CoverFitter::describe(ClassBuilder<CoverFitter>&) {}

void CoverFitter::awake() {
    if (object().rect) authored_ = object().rect->sizeDelta;
    fit();
}

void CoverFitter::fit() {
    SceneObject& o = object();
    SceneObject* parent = o.parent();
    if (!o.rect || !parent || !parent->rect || authored_.x <= 0 || authored_.y <= 0) return;
    Vec2 room = parent->rectSize();
    // 1440 x 1920 in a 1440 x 2880 parent gives 1.5, so 2160 x 2880.
    float k = std::max({1.0f, room.x / authored_.x, room.y / authored_.y});
    o.rect->anchorMin = o.rect->anchorMax = {0.5f, 0.5f};
    o.rect->sizeDelta = {authored_.x * k, authored_.y * k};
}

} // namespace platform
