/*
 * Builds world-space shapes with their bounding boxes and decides whether two of them meet.
 * shapesOverlap rejects by bounds first, then picks a test by kind: centre distance for two
 * circles, separating axes for two polygons, containment plus edge distance for a mix. The polygon
 * tests rely on convex corners, which isConvexOutline checks for authored outlines.
 */
#include "platform/physics/geometry.hpp"

#include "platform/core/scene_object.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// Projects a polygon on an axis.
void project(std::span<const Vec2> poly, Vec2 axis, float& lo, float& hi) {
    // Reads the first corner unchecked, so the polygon must not be empty; convexPolygonsOverlap
    // makes sure of that.
    lo = hi = dot(poly[0], axis);
    for (std::size_t i = 1; i < poly.size(); ++i) {
        float d = dot(poly[i], axis);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
}

// Does some edge normal of `edges` separate the two polygons?
bool separatedByEdgeOf(std::span<const Vec2> edges, std::span<const Vec2> a, std::span<const Vec2> b) {
    for (std::size_t i = 0; i < edges.size(); ++i) {
        Vec2 e = edges[(i + 1) % edges.size()] - edges[i];
        // The normal is left unnormalised: its length scales both projections alike, so comparing
        // them still holds. A zero-length edge projects everything to 0 and never separates.
        Vec2 axis{-e.y, e.x};
        float alo, ahi, blo, bhi;
        project(a, axis, alo, ahi);
        project(b, axis, blo, bhi);
        // Strict comparisons: ranges 0..2 and 2..5 share an end and do not count as separated.
        if (ahi < blo || bhi < alo) return true;
    }
    return false;
}

float distanceSquaredToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = dot(ab, ab);
    // Clamping keeps the nearest point on the segment: for p (3, 1) and a segment from (0, 0) to
    // (2, 0), t is 1.5, cut to 1, and the squared distance is 2. A zero-length segment is treated
    // as the point a.
    float t = len2 > 0 ? std::clamp(dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    Vec2 d = p - (a + ab * t);
    return dot(d, d);
}

} // namespace

Affine Affine::of(const SceneObject& o) {
    // The chain is affine, so three points give the whole map (skew included).
    Vec2 origin = o.transformPoint({0, 0});
    // Subtracting the origin removes the translation, leaving just the images of the two unit
    // axes.
    return {origin, o.transformPoint({1, 0}) - origin, o.transformPoint({0, 1}) - origin};
}

WorldShape polygonShape(std::vector<Vec2>& points, std::size_t first) {
    WorldShape s;
    // No corners added since `first` leaves the shape Empty, which shapesOverlap and shapeContains
    // answer with false.
    if (points.size() <= first) return s;
    s.kind = WorldShape::Kind::Polygon;
    s.first = first;
    s.count = points.size() - first;
    s.lo = s.hi = points[first];
    for (std::size_t i = first + 1; i < points.size(); ++i) {
        s.lo = {std::min(s.lo.x, points[i].x), std::min(s.lo.y, points[i].y)};
        s.hi = {std::max(s.hi.x, points[i].x), std::max(s.hi.y, points[i].y)};
    }
    return s;
}

WorldShape circleShape(Vec2 center, float radius) {
    WorldShape s;
    s.kind = WorldShape::Kind::Circle;
    s.center = center;
    // A negative radius would put lo above hi and spoil the bounds test.
    s.radius = std::fabs(radius);
    s.lo = {center.x - s.radius, center.y - s.radius};
    s.hi = {center.x + s.radius, center.y + s.radius};
    return s;
}

bool boundsOverlap(const WorldShape& a, const WorldShape& b) {
    return a.lo.x <= b.hi.x && b.lo.x <= a.hi.x && a.lo.y <= b.hi.y && b.lo.y <= a.hi.y;
}

bool shapesOverlap(const WorldShape& a, const std::vector<Vec2>& pointsA, const WorldShape& b,
                   const std::vector<Vec2>& pointsB) {
    using K = WorldShape::Kind;
    if (a.kind == K::Empty || b.kind == K::Empty || !boundsOverlap(a, b)) return false;
    if (a.kind == K::Circle && b.kind == K::Circle) {
        Vec2 d = a.center - b.center;
        float r = a.radius + b.radius;
        return dot(d, d) <= r * r;
    }
    if (a.kind == K::Circle) return circlePolygonOverlap(a.center, a.radius, b.corners(pointsB));
    if (b.kind == K::Circle) return circlePolygonOverlap(b.center, b.radius, a.corners(pointsA));
    return convexPolygonsOverlap(a.corners(pointsA), b.corners(pointsB));
}

bool shapeContains(const WorldShape& s, const std::vector<Vec2>& points, Vec2 p) {
    switch (s.kind) {
    case WorldShape::Kind::Circle: {
        Vec2 d = p - s.center;
        return dot(d, d) <= s.radius * s.radius;
    }
    case WorldShape::Kind::Polygon:
        return convexContains(s.corners(points), p);
    case WorldShape::Kind::Empty:
        break;
    }
    return false;
}

bool convexPolygonsOverlap(std::span<const Vec2> a, std::span<const Vec2> b) {
    if (a.empty() || b.empty()) return false;
    // Both edge sets are needed, since the only separating normal may belong to either polygon.
    return !separatedByEdgeOf(a, a, b) && !separatedByEdgeOf(b, a, b);
}

bool circlePolygonOverlap(Vec2 center, float radius, std::span<const Vec2> poly) {
    if (poly.empty()) return false;
    // Edge distances alone would miss a small circle deep inside: with radius 1 at the middle of a
    // 10 by 10 square, each edge is 5 away.
    if (convexContains(poly, center)) return true;
    float r2 = radius * radius;
    for (std::size_t i = 0; i < poly.size(); ++i)
        if (distanceSquaredToSegment(center, poly[i], poly[(i + 1) % poly.size()]) <= r2) return true;
    return false;
}

bool convexContains(std::span<const Vec2> poly, Vec2 p) {
    // On a flat polygon the side tests below would accept points far along its line, so zero area
    // contains nothing.
    if (poly.size() < 3 || signedArea(poly) == 0) return false;
    bool left = false, right = false;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        float c = cross(poly[(i + 1) % poly.size()] - poly[i], p - poly[i]);
        // A point on an edge line sets neither flag, so the boundary counts as inside; accepting
        // either side alone makes the winding irrelevant.
        left = left || c > 0;
        right = right || c < 0;
        if (left && right) return false;
    }
    return true;
}

float signedArea(std::span<const Vec2> poly) {
    float twice = 0;
    // Sums the shoelace terms, positive for counterclockwise corners: the unit square from (0, 0)
    // gives 0 + 1 + 1 + 0, so area 1.
    for (std::size_t i = 0; i < poly.size(); ++i)
        twice += cross(poly[i], poly[(i + 1) % poly.size()]);
    return twice / 2;
}

bool isConvexOutline(std::span<const Vec2> poly) {
    if (poly.size() < 3 || std::fabs(signedArea(poly)) <= 1e-9f) return false;
    // Every corner turns the same way, and the turns add up to one full
    // circle (a star drawn in one stroke turns the same way but twice).
    float turned = 0;
    int sign = 0;
    std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 in = poly[i] - poly[(i + n - 1) % n];
        Vec2 out = poly[(i + 1) % n] - poly[i];
        if (dot(in, in) == 0 || dot(out, out) == 0) return false; // repeated corner
        float c = cross(in, out);
        // A corner in the middle of a straight edge has no turning side and is allowed.
        if (c != 0) {
            int s = c > 0 ? 1 : -1;
            if (sign != 0 && s != sign) return false;
            sign = s;
        }
        turned += std::atan2(c, dot(in, out));
    }
    // A square turns 4 x 90 = 360 degrees and passes; a five-pointed star turns 5 x 144 = 720 and
    // fails. The outer fabs accepts both windings, and the tolerance absorbs rounding in the sum.
    return std::fabs(std::fabs(turned) - 2 * std::numbers::pi_v<float>) < 1e-3f;
}

} // namespace platform
