/*
 * Works out an object's local-to-world map from sampled points, and turns a mesh in local units
 * into one list of coloured, textured world-space vertices for a Painter.
 */
#include "platform/render/painter.hpp"

#include "platform/core/scene_object.hpp"

#include <vector>

namespace platform {

LocalToWorld::LocalToWorld(const SceneObject& object) {
    // An affine map is fixed by where (0, 0), (1, 0) and (0, 1) land.
    origin = object.transformPoint({0, 0});
    ex = object.transformPoint({1, 0}) - origin;
    ey = object.transformPoint({0, 1}) - origin;
}

void paintMesh(Painter& painter, const SceneObject& object, const Mesh& mesh, const Texture* texture, Rect uv,
               Color color) {
    if (mesh.empty()) return;
    LocalToWorld toWorld(object);
    std::vector<PaintVertex> verts;
    verts.reserve(mesh.vertices.size());
    for (auto& v : mesh.vertices)
        // Mesh uv has y up; texture rows run down.
        verts.push_back(
            {object.transformPoint(v.position), {uv.x + v.uv.x * uv.w, uv.y + (1 - v.uv.y) * uv.h}, color});
    painter.triangles(texture, verts, mesh.indices);
}

} // namespace platform
