// A rectangle collider: `size` in local units, centred on the object's
// origin plus `offset`; it turns, scales and shears with its object.
#pragma once

#include "platform/physics/shape_collider.hpp"

namespace platform {

class BoxCollider : public ShapeCollider {
  public:
    Vec2 size{1, 1};

    WorldShape worldShape(std::vector<Vec2>& points) const override;

    static void describe(ClassBuilder<BoxCollider>& c);
};

} // namespace platform
