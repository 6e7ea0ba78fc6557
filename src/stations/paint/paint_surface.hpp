// The painting surface, on the canvas object ("CanvasMachine"): owns the
// drawing texture that the object's raw image shows, and paints the brush
// into it under the finger while the sauce bowl is being dragged.
//
// Each frame it maps the finger to a texture pixel (the current point),
// stamps a disc there when the finger moved, and joins the previous point
// to it with a line of discs when the finger jumped further than the brush.
// What was painted is marked as one rectangle and sent to the texture once,
// at the end of the frame. A press that painted is one stroke; lifting the
// finger records it, and that is what marks the pizza as sauced.
#pragma once

#include "platform/base/math.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/render/pixel_rect.hpp"
#include "platform/render/texture.hpp"
#include "stations/paint/pattern_brush.hpp"

#include <memory>
#include <optional>

namespace game {

class PaintSurface : public platform::Behaviour {
public:
    // The screen point of this object stands for the finger, when set.
    platform::Ref<platform::SceneObject> pointFrom;
    bool connectBrushStokes = true;
    bool drawEnabled = false;
    PatternBrush brush;
    platform::Vec2 currentPoint{};
    platform::Vec2 previousPoint{};
    bool wentOutside = false;
    int strokes = 0; // strokes recorded since the surface was given its texture

    // Copies `from` into a fresh drawing texture and shows it in the raw image.
    void setDrawingTexture(const std::shared_ptr<platform::Texture>& from);
    // The texture being painted (the same object each frame, not a copy).
    const std::shared_ptr<platform::Texture>& drawingTexture() const { return texture_; }
    void setPatternBrush(platform::PixelImage pattern, int size);

    void update() override;

    // Stamps a disc at a texture pixel and marks it for the frame's upload;
    // what the finger does goes through here too.
    void paintDisc(int x, int y);
    void paintLine(platform::Vec2 from, platform::Vec2 to);
    // The rectangle waiting for the end of the frame; empty when none.
    platform::PixelRect pendingChange() const { return pending_; }

    static void describe(platform::ClassBuilder<PaintSurface>& c);

private:
    // The finger's texture pixel when it is over this canvas.
    std::optional<platform::Vec2> texturePointUnderFinger() const;
    bool bowlIsDragged() const;
    void markChanged(platform::PixelRect r);
    void recordStroke();
    platform::Routine uploadAtFrameEnd();

    std::shared_ptr<platform::Texture> texture_;
    platform::PixelRect pending_;
    bool strokeOpen_ = false;
};

} // namespace game
