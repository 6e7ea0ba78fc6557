/*
 * Finds the canvas by name on each call and gives its surface the texture first, then the pattern
 * tile, and last the flag that opens painting.
 */
#include "stations/paint/brush_controller.hpp"

#include "platform/core/engine.hpp"
#include "platform/render/resource_codecs.hpp"
#include "platform/render/sprite_texture.hpp"
#include "stations/paint/paint_surface.hpp"

namespace game {

PaintSurface* BrushController::surface() const {
    auto* canvas = engine().find("CanvasMachine");
    return canvas ? canvas->get<PaintSurface>() : nullptr;
}

void BrushController::setUpBrush() {
    PaintSurface* s = surface();
    // Both conditions matter: if a first call stopped for lack of a pattern, drawEnabled is still
    // false and the next call tries again.
    if (!s || (s->drawEnabled && handed_ == surfaceTexture)) return;
    s->setDrawingTexture(surfaceTexture);
    handed_ = surfaceTexture;
    auto tile = platform::textureOfSprite(pattern);
    if (!tile) return;
    s->setPatternBrush(tile->pixels(), kBrushSize);
    s->drawEnabled = true;
}

void BrushController::describe(platform::ClassBuilder<BrushController>& c) {
    c.field("pattern", &BrushController::pattern).op("setUpBrush", &BrushController::setUpBrush);
}

} // namespace game
