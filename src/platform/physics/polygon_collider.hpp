// A convex polygon collider: its outline in local units, moved by `offset`,
// turning, scaling and shearing with its object. Concave outlines are
// refused when loaded (see convex_outline.hpp).
#pragma once

#include "platform/physics/convex_outline.hpp"
#include "platform/physics/shape_collider.hpp"

namespace platform {

class PolygonCollider : public ShapeCollider {
  public:
    ConvexOutline points; // data field "points": [[x, y], ...]

    // Throws FieldError for fewer than three points or a concave outline.
    void setPoints(std::vector<Vec2> outline) { points = ConvexOutline::make(std::move(outline)); }

    WorldShape worldShape(std::vector<Vec2>& out) const override;

    static void describe(ClassBuilder<PolygonCollider>& c);
};

} // namespace platform
