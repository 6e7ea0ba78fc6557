// The shapes drawn for pictures, as plain functions of a rectangle so they
// can be checked without drawing: the rectangle of a picture that keeps its
// aspect, and the part of a rectangle a fill amount shows (horizontal,
// vertical or radial). Positions are local units with y up; uv is the
// fraction of the picture with (0, 0) at its bottom-left.
#pragma once

#include "platform/base/math.hpp"

#include <vector>

namespace platform {

struct MeshVertex {
    Vec2 position;
    Vec2 uv;
};

// Triangles: three indices each.
struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;
    bool empty() const { return indices.empty(); }
    Rect bounds() const;
    float area() const;
};

enum class FillMethod { horizontal, vertical, radial90, radial180, radial360 };

// Fill origins, per method:
//   horizontal: 0 left, 1 right          vertical: 0 bottom, 1 top
//   radial90:   0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right (the centre)
//   radial180:  0 bottom, 1 left, 2 top, 3 right (the edge the centre sits on)
//   radial360:  0 bottom, 1 right, 2 top, 3 left (where the sweep starts)
struct Fill {
    FillMethod method = FillMethod::radial360;
    int origin = 0;
    float amount = 1; // clamped to 0..1
    bool clockwise = true;
};

// The whole rectangle, uv 0..1.
Mesh quadMesh(Rect r);

// The largest rectangle of the picture's aspect inside r, placed by the
// pivot along the axis that has room to spare.
Rect preserveAspectRect(Rect r, Vec2 pictureSize, Vec2 pivot);

// The part of r that a fill shows, with uv following the position.
Mesh fillMesh(Rect r, const Fill& fill);

} // namespace platform
