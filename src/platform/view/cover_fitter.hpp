// Keeps an interface rectangle covering its parent's while keeping its own
// shape: a background authored at 1440 x 1920 stays so on 9:16 and 3:4
// screens and grows to fill the taller canvas of a tall phone. The size in
// data gives the shape and the smallest size.
#pragma once

#include "platform/base/math.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/component.hpp"

namespace platform {

class CoverFitter : public Component {
public:
    void awake() override;
    // Canvases follow the screen every frame; so does the cover.
    void update() override { fit(); }
    void fit();

    static void describe(ClassBuilder<CoverFitter>& c);

private:
    Vec2 authored_{};
};

} // namespace platform
