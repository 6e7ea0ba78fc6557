#include "platform/render/paint_command.hpp"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

bool sameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.color.r == b.color.r &&
           a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a &&
           a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

} // namespace

bool PaintCommand::operator==(const PaintCommand& o) const {
    return step == o.step && serial == o.serial && version == o.version && indices == o.indices &&
           std::equal(vertices.begin(), vertices.end(), o.vertices.begin(), o.vertices.end(), sameVertex);
}

SDL_Rect PaintCommand::box() const {
    if (vertices.empty()) return {0, 0, 0, 0};
    // Far-off coordinates are held to a range that cannot overflow; broken
    // ones may touch anything.
    constexpr float kFar = 1 << 20;
    float x0 = kFar, y0 = kFar, x1 = -kFar, y1 = -kFar;
    for (const SDL_Vertex& v : vertices) {
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y))
            return {-static_cast<int>(kFar), -static_cast<int>(kFar), 2 * static_cast<int>(kFar),
                    2 * static_cast<int>(kFar)};
        x0 = std::min(x0, std::max(v.position.x, -kFar));
        y0 = std::min(y0, std::max(v.position.y, -kFar));
        x1 = std::max(x1, std::min(v.position.x, kFar));
        y1 = std::max(y1, std::min(v.position.y, kFar));
    }
    const int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
    const int right = static_cast<int>(std::ceil(x1)) + 1, bottom = static_cast<int>(std::ceil(y1)) + 1;
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

} // namespace platform
