#include "platform/render/raw_image.hpp"

#include "platform/core/scene_object.hpp"
#include "platform/render/mask.hpp"

namespace platform {

void RawImage::describe(ClassBuilder<RawImage>& c) {
    c.inherits<Graphic>().sizesPicture().field("texture", &RawImage::texture).field("uvRect", &RawImage::uvRect);
}

Mesh RawImage::mesh() const {
    if (!object().rect) return {};
    return quadMesh(object().localRect());
}

bool RawImage::hitTest(Vec2 world) const {
    return Graphic::hitTest(world) && insideMasks(object(), world);
}

void RawImage::paint(Painter& painter) const {
    // uvRect counts up from the bottom; texture rows count down from the top.
    Rect uv{uvRect.x, 1 - uvRect.y - uvRect.h, uvRect.w, uvRect.h};
    paintMesh(painter, object(), mesh(), texture.get(), uv, color);
}

} // namespace platform
