/*
 * Builds a polygon's world corners in a buffer the caller supplies.
 */
#include "platform/physics/polygon_collider.hpp"

namespace platform {

void PolygonCollider::describe(ClassBuilder<PolygonCollider>& c) {
    c.inherits<Collider>().field("points", &PolygonCollider::points);
}

WorldShape PolygonCollider::worldShape(std::vector<Vec2>& out) const {
    Affine m = Affine::of(object());
    // The buffer may already hold other corners, so this shape's begin here.
    std::size_t first = out.size();
    for (Vec2 p : points.points())
        out.push_back(m.apply(p + offset));
    return polygonShape(out, first);
}

} // namespace platform
