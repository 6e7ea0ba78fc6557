// A picture on a world object (not an interface one): the sprite's size in
// world units (its pixels over pixels per unit) placed by its pivot at the
// object's origin, with the object's rotation and scale, tinted by colour.
// flipX / flipY mirror it about the pivot.
#pragma once

#include "platform/core/class_info.hpp"
#include "platform/core/component.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/painter.hpp"
#include "platform/render/resource_codecs.hpp"

#include <memory>

namespace platform {

class SpriteRenderer : public Component, public Drawable {
public:
    std::shared_ptr<Sprite> sprite;
    Color color{1, 1, 1, 1};
    bool flipX = false;
    bool flipY = false;

    Mesh mesh() const; // in local units
    void paint(Painter& painter) const override;

    static void describe(ClassBuilder<SpriteRenderer>& c);
};

} // namespace platform
