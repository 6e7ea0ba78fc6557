/*
 * Reduces the circle to a world-space centre and radius, leaving the points buffer untouched.
 */
#include "platform/physics/circle_collider.hpp"

#include "platform/core/scene_object.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

void CircleCollider::describe(ClassBuilder<CircleCollider>& c) {
    c.inherits<Collider>().field("radius", &CircleCollider::radius);
}

WorldShape CircleCollider::worldShape(std::vector<Vec2>&) const {
    const SceneObject& o = object();
    Vec2 s = o.lossyScale();
    // Radius 0.5 under scale (-3, 2) gives 1.5; without fabs, max would pick 2.
    return circleShape(o.transformPoint(offset), radius * std::max(std::fabs(s.x), std::fabs(s.y)));
}

} // namespace platform
