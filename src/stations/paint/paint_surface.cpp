/*
 * Turns finger movement into pixel changes on the surface's own copy of the texture. Each update
 * first closes a stroke whose finger has lifted, then moves the two points and stamps a disc or a
 * line. Both kinds of stamp open a stroke and pass the changed rectangle on, to be gathered for a
 * single upload. Apart from the brush, painting depends on a texture, on drawEnabled and on the
 * bowl's drag flag, which is read through the scene controller.
 */
#include "stations/paint/paint_surface.hpp"

#include "core/game_menager.hpp"
#include "kit/effects/young_feedback.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/render/raw_image.hpp"
#include "platform/view/camera.hpp"
#include "stations/paint/bowl_with_sauce_paint.hpp"
#include "stations/paint/paint_sauce_scene_controller.hpp"

#include <cmath>

namespace game {

using platform::PixelRect;
using platform::Vec2;

void PaintSurface::setDrawingTexture(const std::shared_ptr<platform::Texture>& from) {
    if (!from) return;
    texture_ = from->copy();
    // What belonged to the old texture goes with it: a waiting rectangle describes pixels of the
    // old one, and a stroke left open would be counted for a canvas that has just been replaced.
    pending_ = {};
    strokes = 0;
    strokeOpen_ = false;
    if (auto* raw = object().get<platform::RawImage>()) raw->texture = texture_;
}

void PaintSurface::setPatternBrush(platform::PixelImage pattern, int size) {
    brush.setPattern(std::move(pattern));
    brush.size = size;
}

bool PaintSurface::bowlIsDragged() const {
    auto* c = PaintSauceSceneController::of(engine());
    // A missing controller, button or bowl counts as not dragged, so nothing is painted.
    auto* bowl = c && c->btnSauce ? c->btnSauce->get<bowlWithSaucePaint>() : nullptr;
    return bowl && bowl->draging;
}

std::optional<Vec2> PaintSurface::texturePointUnderFinger() const {
    const platform::SceneObject& o = object();
    auto* in = engine().service<platform::Input>();
    auto* cam = platform::Camera::main(engine());
    // Before the brush is set up, the picture on show gives the size.
    const auto* raw = o.get<platform::RawImage>();
    const platform::Texture* shown = texture_ ? texture_.get() : raw ? raw->texture.get() : nullptr;
    if (!o.rect || !shown || !in || (!cam && !pointFrom)) return std::nullopt;
    const Vec2 world = pointFrom ? pointFrom->position().xy() : cam->screenToWorld(in->position());
    const Vec2 local = o.inverseTransformPoint(world);
    const platform::Rect r = o.localRect();
    if (r.w <= 0 || r.h <= 0 || !r.contains(local)) return std::nullopt;
    // The rectangle counts up from its bottom; texture rows count down.
    const float u = (local.x - r.x) / r.w, v = (local.y - r.y) / r.h;
    // On a 512 by 512 texture, a finger a quarter of the way across and a quarter of the way up
    // has u = 0.25 and v = 0.25, which gives pixel (128, 384).
    return Vec2{u * static_cast<float>(shown->width()), (1 - v) * static_cast<float>(shown->height())};
}

void PaintSurface::update() {
    auto* in = engine().service<platform::Input>();
    if (!in) return;
    // This must come before the checks below, which return as soon as the finger is up; after them
    // a stroke would not be recorded on release.
    if (strokeOpen_ && !in->held()) recordStroke();
    const int touches = in->touchCount();
    // A new press starts its stroke where it lands, never joined to the last
    // (the press that arms the brush comes before the brush is set up).
    if (in->wentDown() && touches <= 1)
        if (auto p = texturePointUnderFinger()) previousPoint = currentPoint = *p;
    if (!drawEnabled || !texture_) return;
    if (!in->held() || touches > 1 || !bowlIsDragged()) return;
    const auto p = texturePointUnderFinger();
    if (!p) {
        wentOutside = true;
        return;
    }
    previousPoint = currentPoint;
    currentPoint = *p;
    // On coming back over the canvas both points are made equal, so no line is drawn across the
    // gap. Nothing is stamped in that frame; painting resumes with the next movement.
    if (wentOutside) {
        previousPoint = currentPoint;
        wentOutside = false;
    }
    if (!(currentPoint == previousPoint))
        paintDisc(static_cast<int>(currentPoint.x), static_cast<int>(currentPoint.y));
    // With a brush size of 16, a move from (100, 100) to (140, 100) is 40 long and gets a line
    // besides the disc at its end; a move of 10 gets the disc alone.
    if (connectBrushStokes && (currentPoint - previousPoint).length() > static_cast<float>(brush.size) &&
        touches == 1 && in->touch(0).phase != platform::TouchPhase::Stationary) {
        paintLine(previousPoint, currentPoint);
        previousPoint = currentPoint;
    }
}

void PaintSurface::paintDisc(int x, int y) {
    if (!texture_) return;
    strokeOpen_ = true;
    markChanged(brush.disc(texture_->pixels(), x, y));
}

void PaintSurface::paintLine(Vec2 from, Vec2 to) {
    if (!texture_) return;
    strokeOpen_ = true;
    markChanged(brush.line(texture_->pixels(), static_cast<int>(from.x), static_cast<int>(from.y),
                           static_cast<int>(to.x), static_cast<int>(to.y)));
}

void PaintSurface::markChanged(PixelRect r) {
    if (r.empty()) return;
    pending_ = pending_.united(r);
    // The first change of a frame starts the routine and later ones only widen the rectangle. The
    // string is the one describe gives the routine, so the two must be changed together.
    if (!isRunning("uploadAtFrameEnd")) startRoutine(&PaintSurface::uploadAtFrameEnd);
}

platform::Routine PaintSurface::uploadAtFrameEnd() {
    co_await platform::endOfFrame();
    // setDrawingTexture can run during the wait and clear the rectangle, so it is checked again
    // here.
    if (texture_ && !pending_.empty()) texture_->apply(pending_);
    pending_ = {};
}

void PaintSurface::recordStroke() {
    strokeOpen_ = false;
    ++strokes;
    // This flag makes tempFunc2 hand on the painted texture instead of an unpainted one.
    if (GameMenager::instance) GameMenager::instance->pizza.putSauceOnPizza = true;
    stationStepDone(engine(), "painted", nullptr);
    platform::Log::line("Stavljen sos");
}

void PaintSurface::describe(platform::ClassBuilder<PaintSurface>& c) {
    c.field("pointFrom", &PaintSurface::pointFrom)
        .field("connectBrushStokes", &PaintSurface::connectBrushStokes)
        .field("drawEnabled", &PaintSurface::drawEnabled)
        .shown("brushSize", [](const PaintSurface& s) { return s.brush.size; })
        .shown("currentPoint", [](const PaintSurface& s) { return s.currentPoint; })
        .shown("previousPoint", [](const PaintSurface& s) { return s.previousPoint; })
        .shown("wentOutside", [](const PaintSurface& s) { return s.wentOutside; })
        .shown("strokes", [](const PaintSurface& s) { return s.strokes; })
        .named("uploadAtFrameEnd", &PaintSurface::uploadAtFrameEnd);
}

} // namespace game
