// The interface canvas: a root interface object laid in front of the main
// camera so that its reference height (1920 design pixels) spans the
// camera's view; its width follows the screen's aspect, so a wider screen
// shows more width. One world unit is 192 design pixels with the defaults.
#pragma once

#include "platform/core/class_info.hpp"
#include "platform/core/component.hpp"

namespace platform {

class Canvas : public Component {
public:
    Vec2 referenceResolution{1080, 1920};
    int sortingOrder = 0;

    void awake() override { layout(); }
    // Places the canvas in front of the main camera and sizes it.
    void layout();
    // Design pixels per world unit.
    float designPixelsPerUnit() const;

    static void describe(ClassBuilder<Canvas>& c);
};

} // namespace platform
