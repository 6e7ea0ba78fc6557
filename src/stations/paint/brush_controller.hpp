// The brush controller, on "Canvas": holds the sauce's pattern picture and
// the texture to paint on, and sets the painting surface up with them: a
// round brush of the pattern, 16 texture pixels across its radius, that
// replaces what it covers. Until the set-up has run nothing paints.
#pragma once

#include "core/pizza.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/render/texture.hpp"

#include <memory>

namespace game {

class PaintSurface;

class BrushController : public platform::Behaviour {
public:
    static constexpr int kBrushSize = 16;

    SpriteRef pattern;                                 // tiles without seams
    std::shared_ptr<platform::Texture> surfaceTexture; // given by the scene's controller

    // The surface of the canvas on show ("CanvasMachine"), if any.
    PaintSurface* surface() const;
    // Hands the texture over, then the brush, then lets drawing begin;
    // without a pattern it stops before the brush and nothing paints. Once
    // drawing on this texture, a second call (the bowl's button after its
    // first drag) changes nothing, so no painting is wiped.
    void setUpBrush();

    static void describe(platform::ClassBuilder<BrushController>& c);

private:
    std::shared_ptr<platform::Texture> handed_;
};

} // namespace game
