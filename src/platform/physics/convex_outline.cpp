/*
 * Builds outlines through one checked entry point, which loading also uses after decoding a plain
 * point list.
 */
#include "platform/physics/convex_outline.hpp"

#include "platform/physics/geometry.hpp"

namespace platform {

ConvexOutline ConvexOutline::make(std::vector<Vec2> points) {
    // Tested apart from convexity, which would also fail here, so a short list gets its own
    // message.
    if (points.size() < 3) throw FieldError("a polygon needs at least three points");
    if (!isConvexOutline(points))
        throw FieldError("the polygon is not convex (or crosses itself); split it into convex pieces");
    ConvexOutline o;
    o.points_ = std::move(points);
    return o;
}

void FieldCodec<ConvexOutline>::read(const Value& j, ConvexOutline& out, LoadContext& ctx) {
    // Decoding into a local list leaves `out` unchanged if make throws.
    std::vector<Vec2> points;
    FieldCodec<std::vector<Vec2>>::read(j, points, ctx);
    out = ConvexOutline::make(std::move(points));
}

Value FieldCodec<ConvexOutline>::write(const ConvexOutline& v) {
    return FieldCodec<std::vector<Vec2>>::write(v.points());
}

} // namespace platform
