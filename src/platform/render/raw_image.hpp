// The interface raw image: a whole texture (or the part uvRect picks) drawn
// in the object's rectangle, tinted by the colour. Shows textures made at
// run time, such as the painted sauce layer. uvRect is in fractions of the
// texture with (0, 0) at its bottom-left, like the rectangle it fills.
#pragma once

#include "platform/render/mesh.hpp"
#include "platform/render/painter.hpp"
#include "platform/render/resource_codecs.hpp"
#include "platform/view/graphic.hpp"

#include <memory>

namespace platform {

class RawImage : public Graphic, public Drawable {
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};

    Mesh mesh() const; // in local units
    bool hitTest(Vec2 world) const override;
    void paint(Painter& painter) const override;

    static void describe(ClassBuilder<RawImage>& c);
};

} // namespace platform
