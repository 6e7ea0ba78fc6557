/*
 * Works out picture-shaped rectangles and triangle meshes from plain values, with no state between
 * calls. fillMesh settles the empty and full cases first, makes straight fills by narrowing
 * quadMesh, and sends radial ones to radialMesh, which cuts the rectangle into convex wedges with
 * clip and turns each into triangles with addFan. The uv follows from where a point lies in the
 * full rectangle, so the picture stays in place as the fill grows.
 */
#include "platform/render/mesh.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {
namespace {

constexpr float kPi = 3.14159265358979f;

// Positive when b lies counter-clockwise of a (y up); the half-planes in radialMesh rest on that
// sign.
float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

Vec2 direction(float degrees) {
    return {std::cos(degrees * kPi / 180), std::sin(degrees * kPi / 180)};
}

// Keeps the part of a convex polygon where side(p) >= 0.
template <class F>
std::vector<Vec2> clip(const std::vector<Vec2>& poly, F side) {
    std::vector<Vec2> out;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        float sa = side(a), sb = side(b);
        if (sa >= 0) out.push_back(a);
        // The edge crosses the line at sa / (sa - sb) of its length: sa = 3 and sb = -1 give 3/4.
        // One value is negative and the other is not, so the divisor is not zero.
        if ((sa >= 0) != (sb >= 0)) out.push_back(a + (b - a) * (sa / (sa - sb)));
    }
    return out;
}

void addFan(Mesh& m, const std::vector<Vec2>& poly, Rect r) {
    if (poly.size() < 3) return;
    int base = static_cast<int>(m.vertices.size());
    for (Vec2 p : poly)
        m.vertices.push_back({p, {r.w != 0 ? (p.x - r.x) / r.w : 0, r.h != 0 ? (p.y - r.y) / r.h : 0}});
    // A fan from the first point fills the polygon properly only when it is convex, which clip
    // keeps true of a convex input.
    for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i)
        m.indices.insert(m.indices.end(), {base, base + i, base + i + 1});
}

Mesh radialMesh(Rect r, const Fill& f, float amount) {
    Vec2 c;
    float start = 0, total = 360;
    // Brings any origin into 0..3 so the tables below are not read out of range; -1 becomes 3.
    int o = ((f.origin % 4) + 4) % 4;
    float turn = f.clockwise ? 1.0f : -1.0f;
    switch (f.method) {
    case FillMethod::radial90: {
        static constexpr Vec2 corner[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static constexpr float bisector[] = {45, -45, -135, 135};
        c = {r.x + corner[o].x * r.w, r.y + corner[o].y * r.h};
        // The sweep starts 45 degrees to one side of the bisector: for origin 0, clockwise runs
        // from 90 down to 0 and counter-clockwise from 0 up to 90.
        start = bisector[o] + 45 * turn;
        total = 90;
        break;
    }
    case FillMethod::radial180: {
        static constexpr Vec2 edge[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static constexpr float inward[] = {90, 0, -90, 180};
        c = {r.x + edge[o].x * r.w, r.y + edge[o].y * r.h};
        start = inward[o] + 90 * turn;
        total = 180;
        break;
    }
    default: {
        static constexpr float toward[] = {-90, 0, 90, 180};
        c = {r.x + r.w / 2, r.y + r.h / 2};
        start = toward[o];
        break;
    }
    }
    float sweep = amount * total;
    float dir = f.clockwise ? -1.0f : 1.0f;
    std::vector<Vec2> rect{{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    Mesh m;
    // Wedges of at most 90 degrees are convex, so each is the rectangle cut
    // by two half-planes.
    int pieces = std::max(1, static_cast<int>(std::ceil(sweep / 90.0f - 1e-4f)));
    // An amount of 0.75 over 360 degrees is 270, so three wedges of 90; the small subtraction
    // above keeps rounding from adding a fourth.
    for (int k = 0; k < pieces; ++k) {
        float a0 = start + dir * sweep * static_cast<float>(k) / static_cast<float>(pieces);
        float a1 = start + dir * sweep * static_cast<float>(k + 1) / static_cast<float>(pieces);
        // Sorting the angles makes lo the clockwise edge whichever way the sweep runs, so the same
        // two cuts keep what lies between.
        Vec2 lo = direction(std::min(a0, a1)), hi = direction(std::max(a0, a1));
        auto poly = clip(rect, [&](Vec2 p) { return cross(lo, p - c); });
        poly = clip(poly, [&](Vec2 p) { return -cross(hi, p - c); });
        addFan(m, poly, r);
    }
    return m;
}

} // namespace

Rect Mesh::bounds() const {
    // Without vertices the starting extremes would survive and give a meaningless size.
    if (vertices.empty()) return {};
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (auto& v : vertices) {
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

float Mesh::area() const {
    float a = 0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vec2 p = vertices[indices[i]].position, q = vertices[indices[i + 1]].position,
             s = vertices[indices[i + 2]].position;
        a += std::abs(cross(q - p, s - p)) / 2;
    }
    return a;
}

Mesh quadMesh(Rect r) {
    Mesh m;
    m.vertices = {{{r.x, r.y}, {0, 0}},
                  {{r.x + r.w, r.y}, {1, 0}},
                  {{r.x + r.w, r.y + r.h}, {1, 1}},
                  {{r.x, r.y + r.h}, {0, 1}}};
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
}

Rect preserveAspectRect(Rect r, Vec2 pictureSize, Vec2 pivot) {
    if (pictureSize.x <= 0 || pictureSize.y <= 0 || r.w <= 0 || r.h <= 0) return r;
    float ratio = pictureSize.x / pictureSize.y;
    // The picture is relatively wider, so the width is the limit: 200 x 100 in a 100 x 100
    // rectangle gives h = 50, and a pivot y of 0.5 moves y up by 25.
    if (ratio > r.w / r.h) {
        float h = r.w / ratio;
        r.y += (r.h - h) * pivot.y;
        r.h = h;
    } else {
        float w = r.h * ratio;
        r.x += (r.w - w) * pivot.x;
        r.w = w;
    }
    return r;
}

Mesh fillMesh(Rect r, const Fill& fill) {
    float a = std::clamp(fill.amount, 0.0f, 1.0f);
    if (a <= 0) return {};
    if (a >= 1) return quadMesh(r);
    Mesh m;
    switch (fill.method) {
    case FillMethod::horizontal: {
        // Any origin but 1 counts as left. From the right, an amount of 0.25 shows u from 0.75 to
        // 1.
        bool fromRight = fill.origin == 1;
        float u0 = fromRight ? 1 - a : 0, u1 = fromRight ? 1 : a;
        m = quadMesh({r.x + u0 * r.w, r.y, (u1 - u0) * r.w, r.h});
        // quadMesh spread uv 0..1 over the narrowed quad, which would squeeze the whole picture
        // into it. Corners 0 and 3 are the left ones.
        for (int i = 0; i < 4; ++i)
            m.vertices[i].uv.x = (i == 0 || i == 3) ? u0 : u1;
        return m;
    }
    case FillMethod::vertical: {
        bool fromTop = fill.origin == 1;
        float v0 = fromTop ? 1 - a : 0, v1 = fromTop ? 1 : a;
        m = quadMesh({r.x, r.y + v0 * r.h, r.w, (v1 - v0) * r.h});
        for (int i = 0; i < 4; ++i)
            m.vertices[i].uv.y = i < 2 ? v0 : v1;
        return m;
    }
    default:
        return radialMesh(r, fill, a);
    }
}

} // namespace platform
