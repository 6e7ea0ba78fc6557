// The outline of a polygon collider, in local units. Only convex outlines
// exist: make() rejects anything else, and data files go through it, so a
// concave outline stops loading with a FieldError instead of giving wrong
// contacts. A concave piece is authored as several polygon colliders.
#pragma once

#include "platform/base/math.hpp"
#include "platform/core/field_codec.hpp"

#include <vector>

namespace platform {

class ConvexOutline {
  public:
    ConvexOutline() = default; // empty: touches nothing

    // At least three corners, either winding; throws FieldError otherwise.
    static ConvexOutline make(std::vector<Vec2> points);

    const std::vector<Vec2>& points() const { return points_; }
    bool empty() const { return points_.empty(); }

  private:
    std::vector<Vec2> points_;
};

// Written in data as a list of points: [[x, y], ...].
template <>
struct FieldCodec<ConvexOutline> {
    static void read(const Value& j, ConvexOutline& out, LoadContext& ctx);
    static Value write(const ConvexOutline& v);
    static void copy(const ConvexOutline& from, ConvexOutline& to, const Remap&) { to = from; }
};

} // namespace platform
