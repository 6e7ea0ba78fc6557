// The base of everything drawn on the interface (images, raw images, text):
// a tint colour with alpha and whether it catches the pointer.
#pragma once

#include "platform/base/math.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/component.hpp"

namespace platform {

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    // Does this graphic catch a pointer at this world point? By default the
    // object's rectangle; an image with a mask or fill may narrow it.
    virtual bool hitTest(Vec2 world) const;

    static void describe(ClassBuilder<Graphic>& c);
};

} // namespace platform
