// A scroll view: dragging on it (or on anything inside it that does not
// take drags itself) moves its content along the allowed axes, kept so the
// content always covers the viewport; along an axis where the content is
// smaller than the viewport, it is held against the viewport's side that
// its pivot faces (centred, for a centred pivot). With inertia on, the content glides on after
// release and slows down. The viewport (its own object unless set) also
// keeps content scrolled out of it from being tapped.
//
// Only dragging and gliding clamp: code may still place the content
// anywhere, and it stays there until the next drag.
#pragma once

#include "platform/core/class_info.hpp"
#include "platform/core/component.hpp"
#include "platform/input/hit_filter.hpp"
#include "platform/view/pointer.hpp"

namespace platform {

class ScrollView : public Component, public PointerHandler, public HitFilter {
  public:
    Ref<SceneObject> content;
    Ref<SceneObject> viewport; // empty: this object
    bool horizontal = true;
    bool vertical = true;
    bool inertia = false;
    float decelerationRate = 0.135f; // share of the speed left after one second
    bool clipHits = true;

    bool isDragging() const { return dragging_; }
    Vec2 velocity() const { return velocity_; } // viewport units per second

    void update() override;
    void onDisable() override;

    std::uint32_t pointerEvents() const override { return BeginDrag | Drag | EndDrag; }
    void onBeginDrag(PointerEvent& e) override;
    void onDrag(PointerEvent& e) override;
    void onEndDrag(PointerEvent& e) override;

    bool letsHitThrough(Vec2 world) const override;

    static void describe(ClassBuilder<ScrollView>& c);

  private:
    const SceneObject& view() const;
    Vec2 toView(Vec2 world) const;
    Vec2 contentInView() const; // the content's origin in viewport units
    // Moves the content by a displacement given in viewport units.
    void moveContent(Vec2 byView);
    // The move that brings the content back over the viewport.
    Vec2 clampOffset() const;

    bool dragging_ = false;
    Vec2 pointerStart_{}; // in viewport units
    Vec2 contentStart_{};
    Vec2 lastContent_{};
    Vec2 velocity_{};
};

} // namespace platform
