// What drawn components draw into. A component that shows something is a
// Drawable: it turns its state into coloured, textured triangles in world
// space and hands them to a Painter. The renderer's painter takes them
// through the camera to the screen; tests can record them instead.
#pragma once

#include "platform/base/math.hpp"
#include "platform/render/mesh.hpp"

#include <span>

namespace platform {

class SceneObject;
class Texture;

// uv is the texture position as fractions, (0, 0) at its top-left pixel.
struct PaintVertex {
    Vec2 world;
    Vec2 uv;
    Color color;
};

class Painter {
public:
    virtual ~Painter() = default;
    // A null texture draws plain colour.
    virtual void triangles(const Texture* texture, std::span<const PaintVertex> vertices,
                           std::span<const int> indices) = 0;
    // Screen pixels per local unit of this object, for what is rasterised at
    // screen resolution (text).
    virtual float pixelsPerUnit(const SceneObject& object) const = 0;
};

class Drawable {
public:
    virtual ~Drawable() = default;
    virtual void paint(Painter& painter) const = 0;
};

// The object's local-to-world transform as an affine map, worked out once
// for all the vertices of a mesh.
struct LocalToWorld {
    explicit LocalToWorld(const SceneObject& object);
    Vec2 operator()(Vec2 local) const { return origin + ex * local.x + ey * local.y; }
    Vec2 origin, ex, ey;
};

// Takes a mesh in the object's local units to the world and paints it.
// `uv` is the part of the texture the mesh's 0..1 uv spans (x, y of its
// top-left and size, as fractions of the texture).
void paintMesh(Painter& painter, const SceneObject& object, const Mesh& mesh, const Texture* texture, Rect uv,
               Color color);

} // namespace platform
