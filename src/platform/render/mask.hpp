// Clips the object's children to the alpha of the picture its own image
// shows (a star, a heart): the children are drawn, then multiplied by that
// alpha, so soft edges stay soft. Without an image on the object, the
// rectangle clips. showMaskGraphic says whether the mask's own picture is
// drawn too. Only the shape's alpha counts, not the image's colour.
//
// The pointer is clipped to the mask's rectangle (see insideMasks).
#pragma once

#include "platform/base/math.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/component.hpp"

namespace platform {

class SceneObject;

class Mask : public Component {
public:
    bool showMaskGraphic = true;

    static void describe(ClassBuilder<Mask>& c);
};

// False when an enabled Mask on an ancestor of `object` has a rectangle that
// does not contain the point.
bool insideMasks(const SceneObject& object, Vec2 world);

} // namespace platform
