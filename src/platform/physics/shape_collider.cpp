/*
 * Answers point, outline and overlap queries from a world shape computed afresh on each call, and
 * joins or leaves the physics service as the collider switches on and off.
 */
#include "platform/physics/shape_collider.hpp"

#include "platform/core/engine.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/physics_system.hpp"

#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr int kCircleSides = 32;

} // namespace

bool ShapeCollider::overlapPoint(Vec2 world) const {
    std::vector<Vec2> points;
    WorldShape s = worldShape(points);
    return shapeContains(s, points, world);
}

std::vector<Vec2> ShapeCollider::worldPolygon() const {
    std::vector<Vec2> points;
    WorldShape s = worldShape(points);
    // A polygon's corners are already in `points`; a circle's still have to be made.
    if (s.kind != WorldShape::Kind::Circle) return points;
    points.reserve(kCircleSides);
    for (int i = 0; i < kCircleSides; ++i) {
        // For example, i = 8 gives pi/2, a quarter of the way round.
        float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kCircleSides;
        points.push_back({s.center.x + s.radius * std::cos(a), s.center.y + s.radius * std::sin(a)});
    }
    return points;
}

Body* ShapeCollider::attachedBody() const {
    return object().getInParent<Body>();
}

void ShapeCollider::onEnable() {
    if (auto* physics = engine().service<PhysicsSystem>()) physics->add(*this);
}

void ShapeCollider::onDisable() {
    if (auto* physics = engine().service<PhysicsSystem>()) physics->remove(*this);
}

bool collidersOverlap(const ShapeCollider& a, const ShapeCollider& b) {
    // One buffer per shape, as each polygon's corners are looked up in its own.
    std::vector<Vec2> pa, pb;
    WorldShape sa = a.worldShape(pa);
    WorldShape sb = b.worldShape(pb);
    return shapesOverlap(sa, pa, sb, pb);
}

} // namespace platform
