// The common part of the box, circle and polygon colliders: each gives its
// shape in world space (with its object's position, rotation and lossy
// scale, and its offset), and the point and overlap tests follow from it.
// A shape collider that is active and enabled takes part in contacts: it
// tells the engine's PhysicsSystem when it starts and stops being so.
#pragma once

#include "platform/physics/geometry.hpp"
#include "platform/view/collider.hpp"

#include <vector>

namespace platform {

class Body;

class ShapeCollider : public Collider {
  public:
    // Circles fill centre and radius; polygons append their corners to
    // `points` and refer to them.
    virtual WorldShape worldShape(std::vector<Vec2>& points) const = 0;

    bool overlapPoint(Vec2 world) const override;
    std::vector<Vec2> worldPolygon() const override;

    // The body this collider moves with: the nearest Body on its object or
    // an ancestor (switched on or not); null for a static collider.
    Body* attachedBody() const;

    void onEnable() override;
    void onDisable() override;
};

// Do the two shapes overlap now (touching counts)? Ignores triggers, bodies
// and enabled state: plain geometry.
bool collidersOverlap(const ShapeCollider& a, const ShapeCollider& b);

} // namespace platform
