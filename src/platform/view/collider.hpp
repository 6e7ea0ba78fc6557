// The base of 2D colliders. Shapes (box, circle, polygon) live with the
// contacts; the pointer also hits objects through their colliders.
#pragma once

#include "platform/base/math.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/component.hpp"

#include <vector>

namespace platform {

class Collider : public Component {
public:
    bool isTrigger = false;
    Vec2 offset{};

    // In world space, with the object's position, rotation and scale.
    virtual bool overlapPoint(Vec2 world) const = 0;
    // The shape in world space as a convex polygon (a circle as many sides),
    // for contacts between any two kinds.
    virtual std::vector<Vec2> worldPolygon() const = 0;

    static void describe(ClassBuilder<Collider>& c);
};

} // namespace platform
