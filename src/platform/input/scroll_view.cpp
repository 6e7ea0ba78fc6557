/*
 * Moves a content object under a viewport by dragging and, with inertia, by gliding afterwards.
 * onBeginDrag() records where pointer and content start, onDrag() places the content from those,
 * and update() measures speed during the drag and spends it after the release. Positions and
 * speeds are kept in viewport units; moveContent() alone converts a move to the content parent's
 * units, and clampOffset() gives the correction applied after each move.
 */
#include "platform/input/scroll_view.hpp"

#include "platform/core/scene_object.hpp"
#include "platform/core/time.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

void ScrollView::describe(ClassBuilder<ScrollView>& c) {
    c.field("content", &ScrollView::content)
        .field("viewport", &ScrollView::viewport)
        .field("horizontal", &ScrollView::horizontal)
        .field("vertical", &ScrollView::vertical)
        .field("inertia", &ScrollView::inertia)
        .field("decelerationRate", &ScrollView::decelerationRate)
        .field("clipHits", &ScrollView::clipHits);
}

const SceneObject& ScrollView::view() const {
    if (SceneObject* v = viewport.get()) return *v;
    return object();
}

Vec2 ScrollView::toView(Vec2 world) const {
    return view().inverseTransformPoint(world);
}

Vec2 ScrollView::contentInView() const {
    SceneObject* c = content.get();
    return c ? toView(c->position().xy()) : Vec2{};
}

bool ScrollView::letsHitThrough(Vec2 world) const {
    const SceneObject& v = view();
    // With clipping off, or no rectangle to clip against, every point passes.
    if (!clipHits || !v.rect) return true;
    return v.localRect().contains(v.inverseTransformPoint(world));
}

void ScrollView::moveContent(Vec2 byView) {
    SceneObject* c = content.get();
    if (!c || (byView.x == 0 && byView.y == 0)) return;
    const SceneObject& v = view();
    const Vec2 from = c->position().xy();
    const Vec2 to = v.transformPoint(toView(from) + byView);
    // The same world move, expressed in the content parent's units.
    Vec2 delta = to - from;
    // Converting two points and subtracting cancels the parent's position and keeps its rotation
    // and scale: under a parent scaled by 2, a world move of 10 becomes 5.
    if (const SceneObject* p = c->parent())
        delta = p->inverseTransformPoint(to) - p->inverseTransformPoint(from);
    const Vec3 lp = c->localPosition();
    c->setLocalPosition({lp.x + delta.x, lp.y + delta.y, lp.z});
}

Vec2 ScrollView::clampOffset() const {
    const SceneObject* c = content.get();
    const SceneObject& v = view();
    if (!c || !c->rect || !v.rect) return {};
    const Rect cr = c->localRect();
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    // All four corners are needed because a rotated content's extent in the viewport is not given
    // by two of them.
    for (Vec2 corner : {Vec2{cr.x, cr.y}, Vec2{cr.x + cr.w, cr.y}, Vec2{cr.x, cr.y + cr.h},
                        Vec2{cr.x + cr.w, cr.y + cr.h}}) {
        const Vec2 p = toView(c->transformPoint(corner));
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const Rect vr = v.localRect();
    const float viewLo[2] = {vr.x, vr.y}, viewHi[2] = {vr.x + vr.w, vr.y + vr.h};
    const float pivot[2] = {c->rect->pivot.x, c->rect->pivot.y};
    float contentLo[2] = {lo.x, lo.y}, contentHi[2] = {hi.x, hi.y};
    float offset[2] = {0, 0};
    for (int a = 0; a < 2; ++a) {
        // Smaller content counts as viewport-sized around its pivot, so it stays where it is.
        const float excess = (viewHi[a] - viewLo[a]) - (contentHi[a] - contentLo[a]);
        // With a viewport from 0 to 100 and content from 0 to 60, the excess is 40. Pivot 0.5 pads
        // it to -20..80, so the offset is 20 and the content ends centred at 20..80; pivot 1 pads
        // it to -40..60 and moves it to 40..100.
        if (excess > 0) {
            contentLo[a] -= excess * pivot[a];
            contentHi[a] += excess * (1 - pivot[a]);
        }
        if (contentLo[a] > viewLo[a])
            offset[a] = viewLo[a] - contentLo[a];
        else if (contentHi[a] < viewHi[a])
            offset[a] = viewHi[a] - contentHi[a];
    }
    return {horizontal ? offset[0] : 0, vertical ? offset[1] : 0};
}

void ScrollView::onBeginDrag(PointerEvent& e) {
    // Without content dragging_ stays false, so the drag events that follow are ignored.
    if (!content) return;
    dragging_ = true;
    // Catching a gliding list stops it.
    velocity_ = {};
    pointerStart_ = toView(e.world);
    contentStart_ = lastContent_ = contentInView();
}

void ScrollView::onDrag(PointerEvent& e) {
    if (!dragging_ || !content) return;
    // Worked out from the start of the drag, not step by step, so overshoot is not lost. If the
    // content stops at 20 while the pointer has gone 30, it stays there until the pointer is back
    // below 20.
    Vec2 want = contentStart_ + (toView(e.world) - pointerStart_);
    const Vec2 now = contentInView();
    if (!horizontal) want.x = now.x;
    if (!vertical) want.y = now.y;
    moveContent(want - now);
    // A second step, because clampOffset() measures the content where it now stands.
    moveContent(clampOffset());
}

void ScrollView::onEndDrag(PointerEvent&) {
    dragging_ = false;
}

void ScrollView::onDisable() {
    // A disabled component gets no onEndDrag, so the drag has to be closed here.
    dragging_ = false;
    velocity_ = {};
}

void ScrollView::update() {
    const float dt = time().unscaledDelta();
    // Also keeps the 1 / dt below from dividing by zero.
    if (!content || dt <= 0) return;
    if (dragging_) {
        // Speed follows the drag smoothly, so a last jerk does not fling the list.
        const Vec2 now = contentInView();
        const Vec2 speed = (now - lastContent_) * (1 / dt);
        // At dt = 0.02, k is 0.2, so a steady speed of 100 reads 20 after one frame and 36 after
        // two. The cap at 1 keeps a long frame from overshooting. Holding still lets the speed
        // fade before release.
        const float k = std::min(1.0f, dt * 10);
        velocity_ = velocity_ + (speed - velocity_) * k;
        lastContent_ = now;
        return;
    }
    if (!inertia) {
        velocity_ = {};
        return;
    }
    // Decay alone only approaches zero, so slow glides are cut off here.
    if (velocity_.length() < 1) {
        velocity_ = {};
        return;
    }
    // The power makes the slowdown independent of frame rate: two frames of half a second keep the
    // same share as one of a second.
    const float keep = std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
    velocity_ = velocity_ * keep;
    moveContent({horizontal ? velocity_.x * dt : 0, vertical ? velocity_.y * dt : 0});
    const Vec2 back = clampOffset();
    // Being pushed back means an edge was reached; that axis stops while the other may glide on.
    if (back.x != 0) velocity_.x = 0;
    if (back.y != 0) velocity_.y = 0;
    moveContent(back);
}

} // namespace platform
