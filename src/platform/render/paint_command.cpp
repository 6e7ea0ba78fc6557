/*
 * Compares drawing calls and works out the screen pixels they touch or cover. The two boxes round
 * opposite ways: box goes outward so touched pixels are not missed, while findOpaque maps the
 * solid texels through onScreen and goes inward so partly covered edges are left out. findOpaque
 * reads the step, colours and corners, so those must be set before it is called.
 */
#include "platform/render/paint_command.hpp"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Floats are compared exactly, and a NaN does not equal itself, so a call with one differs even
// from its own copy.
bool sameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.color.r == b.color.r &&
           a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a &&
           a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

} // namespace

// `opaque` is left out, so calls that compare equal may still differ in it.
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
        // x0 starts at kFar and takes max(x, -kFar), so it ends within plus or minus kFar whatever
        // x is, and the casts to int below stay in range. The other bounds work alike.
        x0 = std::min(x0, std::max(v.position.x, -kFar));
        y0 = std::min(y0, std::max(v.position.y, -kFar));
        x1 = std::max(x1, std::min(v.position.x, kFar));
        y1 = std::max(y1, std::min(v.position.y, kFar));
    }
    // For x from 10.2 to 20.5, left is 10 - 1 = 9 and right is 21 + 1 = 22, so the box is 13 wide.
    const int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
    const int right = static_cast<int>(std::ceil(x1)) + 1, bottom = static_cast<int>(std::ceil(y1)) + 1;
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

std::optional<SDL_FRect> PaintCommand::onScreen(PixelRect texels, int pictureW, int pictureH) const {
    if (vertices.size() != 4 || indices.size() != 6 || pictureW <= 0 || pictureH <= 0) return std::nullopt;
    const SDL_Vertex* v = vertices.data();
    // A parallelogram in both, the texture's axes along its sides:
    // screen = v0 + (v1 - v0) * a + (v3 - v0) * b.
    auto near = [](float a, float b) { return std::fabs(a - b) <= 1e-3f * (1 + std::fabs(a) + std::fabs(b)); };
    for (int k : {0, 1}) {
        auto pos = [&](int i) { return k ? v[i].position.y : v[i].position.x; };
        auto tex = [&](int i) { return k ? v[i].tex_coord.y : v[i].tex_coord.x; };
        // In a parallelogram opposite corners have equal sums. The tolerance grows with the
        // values, as float rounding does.
        if (!near(pos(0) + pos(2), pos(1) + pos(3)) || !near(tex(0) + tex(2), tex(1) + tex(3))) return std::nullopt;
    }
    const float du = v[1].tex_coord.x - v[0].tex_coord.x, dv = v[3].tex_coord.y - v[0].tex_coord.y;
    // The formula below takes a from u alone and b from t alone, which holds only with the
    // texture's axes along the sides; a zero du or dv would divide by zero.
    if (v[1].tex_coord.y != v[0].tex_coord.y || v[3].tex_coord.x != v[0].tex_coord.x || du == 0 || dv == 0)
        return std::nullopt;
    // Turned quads are left alone: the rectangle of a turned one is no box.
    if (v[1].position.y != v[0].position.y || v[3].position.x != v[0].position.x) return std::nullopt;
    const float tw = static_cast<float>(pictureW), th = static_cast<float>(pictureH);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (float u : {static_cast<float>(texels.x) / tw, static_cast<float>(texels.right()) / tw})
        for (float t : {static_cast<float>(texels.y) / th, static_cast<float>(texels.bottom()) / th}) {
            // With u running 0..1 from x = 100 to 300, texel 16 of a picture 64 wide has u = 0.25,
            // so a = 0.25 and x = 150. Neither fraction is held to 0..1.
            const float a = (u - v[0].tex_coord.x) / du, b = (t - v[0].tex_coord.y) / dv;
            const float x = v[0].position.x + a * (v[1].position.x - v[0].position.x);
            const float y = v[0].position.y + b * (v[3].position.y - v[0].position.y);
            // Minimum and maximum are taken over the corners because a mirrored quad runs
            // backwards.
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return std::nullopt;
    return SDL_FRect{x0, y0, x1 - x0, y1 - y0};
}

void PaintCommand::findOpaque(PixelRect solid, int pictureW, int pictureH) {
    // Cleared first, so each early return below leaves it empty and no earlier result lingers.
    opaque = {0, 0, 0, 0};
    if (solid.empty() || step != Step::triangles) return;
    // One faded corner is enough to let what is behind show through part of the quad.
    for (const SDL_Vertex& c : vertices)
        if (c.color.a != 255) return;
    const std::optional<SDL_FRect> r = onScreen(solid, pictureW, pictureH);
    if (!r) return;
    // A pixel inside it by more than a pixel: filtering and placing on whole
    // pixels reach no further.
    constexpr float kFar = 1 << 20;
    // Written as a negated whole, so an infinite width or height is refused too, before the casts
    // to int.
    if (!(r->x > -kFar && r->y > -kFar && r->x + r->w < kFar && r->y + r->h < kFar)) return;
    // For x = 10.2 and a width of 10, left is 11 + 1 = 12 and right is 20 - 1 = 19. A band too
    // thin to survive this leaves `opaque` empty.
    const int left = static_cast<int>(std::ceil(r->x)) + 1, top = static_cast<int>(std::ceil(r->y)) + 1;
    const int right = static_cast<int>(std::floor(r->x + r->w)) - 1;
    const int bottom = static_cast<int>(std::floor(r->y + r->h)) - 1;
    if (right > left && bottom > top) opaque = {left, top, right - left, bottom - top};
}

bool plainTexturedQuad(std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    if (vertices.size() != 4 || indices.size() != 6 || !std::equal(indices.begin(), indices.end(), kQuad))
        return false;
    const SDL_Vertex* v = vertices.data();
    auto sameColour = [&](const SDL_Color& c) {
        return c.r == v[0].color.r && c.g == v[0].color.g && c.b == v[0].color.b && c.a == v[0].color.a;
    };
    if (!sameColour(v[1].color) || !sameColour(v[2].color) || !sameColour(v[3].color)) return false;
    // Only texture coordinates are looked at, so a quad turned on screen passes; a caller that
    // needs upright sides must check the positions itself, as cutTo does.
    return v[1].tex_coord.y == v[0].tex_coord.y && v[3].tex_coord.x == v[0].tex_coord.x &&
           v[2].tex_coord.x == v[1].tex_coord.x && v[2].tex_coord.y == v[3].tex_coord.y;
}

} // namespace platform
