// A circle collider: `radius` in local units around the object's origin
// plus `offset`. It stays a circle under any scale, with the radius times
// the larger of the object's two lossy scale factors.
#pragma once

#include "platform/physics/shape_collider.hpp"

namespace platform {

class CircleCollider : public ShapeCollider {
  public:
    float radius = 0.5f;

    WorldShape worldShape(std::vector<Vec2>& points) const override;

    static void describe(ClassBuilder<CircleCollider>& c);
};

} // namespace platform
