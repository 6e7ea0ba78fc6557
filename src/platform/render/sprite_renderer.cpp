/*
 * Turns a sprite into a tinted quad in the object's local units, built afresh at each paint;
 * without a sprite nothing is drawn.
 */
#include "platform/render/sprite_renderer.hpp"

namespace platform {

void SpriteRenderer::describe(ClassBuilder<SpriteRenderer>& c) {
    c.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY);
}

Mesh SpriteRenderer::mesh() const {
    if (!sprite) return {};
    Vec2 size = sprite->size(), p = sprite->pivot();
    // Puts the pivot at the origin: a 2 x 1 sprite with a centred pivot starts at (-1, -0.5).
    Mesh m = quadMesh({-p.x * size.x, -p.y * size.y, size.x, size.y});
    for (auto& v : m.vertices) {
        // Negating mirrors about the pivot, since it lies at zero.
        if (flipX) v.position.x = -v.position.x;
        if (flipY) v.position.y = -v.position.y;
    }
    return m;
}

void SpriteRenderer::paint(Painter& painter) const {
    if (!sprite) return;
    paintMesh(painter, object(), mesh(), sprite->texture().get(), sprite->uvRect(), color);
}

} // namespace platform
