/*
 * Turns the box into four world-space corners, appended to the caller's buffer.
 */
#include "platform/physics/box_collider.hpp"

namespace platform {

void BoxCollider::describe(ClassBuilder<BoxCollider>& c) {
    c.inherits<Collider>().field("size", &BoxCollider::size);
}

WorldShape BoxCollider::worldShape(std::vector<Vec2>& points) const {
    Affine m = Affine::of(object());
    Vec2 h = size * 0.5f;
    // The buffer may already hold other corners, so the start is taken before the pushes: with 8
    // points present, this box gets 8 to 11.
    std::size_t first = points.size();
    points.push_back(m.apply({offset.x - h.x, offset.y - h.y}));
    points.push_back(m.apply({offset.x + h.x, offset.y - h.y}));
    points.push_back(m.apply({offset.x + h.x, offset.y + h.y}));
    points.push_back(m.apply({offset.x - h.x, offset.y + h.y}));
    return polygonShape(points, first);
}

} // namespace platform
