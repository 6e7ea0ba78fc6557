// Plane geometry for contacts: world-space shapes (a circle, or a convex
// polygon whose corners live in a caller's buffer so a step reuses one
// allocation) and the overlap tests between them. Touching counts as
// overlapping. Polygons may wind either way (a mirrored object flips them).
#pragma once

#include "platform/base/math.hpp"

#include <cstddef>
#include <span>
#include <vector>

namespace platform {

class SceneObject;

// The affine map of an object's transform chain: local -> world.
struct Affine {
    Vec2 origin, ex, ey;
    Vec2 apply(Vec2 p) const { return origin + ex * p.x + ey * p.y; }
    static Affine of(const SceneObject& o);
};

struct WorldShape {
    enum class Kind { Empty, Circle, Polygon };
    Kind kind = Kind::Empty;
    Vec2 center;                      // circle
    float radius = 0;                 // circle
    std::size_t first = 0, count = 0; // polygon corners in the points buffer
    Vec2 lo, hi;                      // bounding box

    std::span<const Vec2> corners(const std::vector<Vec2>& points) const {
        return std::span<const Vec2>(points).subspan(first, count);
    }
};

// The polygon made of the corners from `first` to the end of `points`.
WorldShape polygonShape(std::vector<Vec2>& points, std::size_t first);
WorldShape circleShape(Vec2 center, float radius);

bool boundsOverlap(const WorldShape& a, const WorldShape& b);
bool shapesOverlap(const WorldShape& a, const std::vector<Vec2>& pointsA, const WorldShape& b,
                   const std::vector<Vec2>& pointsB);
bool shapeContains(const WorldShape& s, const std::vector<Vec2>& points, Vec2 p);

bool convexPolygonsOverlap(std::span<const Vec2> a, std::span<const Vec2> b);
bool circlePolygonOverlap(Vec2 center, float radius, std::span<const Vec2> poly);
bool convexContains(std::span<const Vec2> poly, Vec2 p);
float signedArea(std::span<const Vec2> poly);
// At least three corners, a real area, every turn the same way, once round.
bool isConvexOutline(std::span<const Vec2> poly);

} // namespace platform
