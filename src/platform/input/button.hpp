// A button: a click on it runs its onClick event (the data bindings, then
// listeners added in code) while it is interactable.
//
// Its target graphic (its own object's Graphic unless set) is tinted by
// state: normal, pressed (while held with the pointer over it) or disabled.
// The tint multiplies whatever colour the graphic has been given, so other
// code may keep changing that colour.
#pragma once

#include "platform/base/math.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/view/graphic.hpp"
#include "platform/view/pointer.hpp"

namespace platform {

class Button : public Component, public PointerHandler {
  public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Event onClick;

    // A press as if tapped: runs onClick when interactable.
    void press();
    bool isPressed() const { return down_ && inside_; }

    void awake() override { applyTint(); }
    void onDisable() override;
    void update() override { applyTint(); }

    // A non-interactable button still takes its events, so they do not
    // fall through to what lies behind it.
    std::uint32_t pointerEvents() const override {
        return PointerDown | PointerUp | PointerClick | PointerEnter | PointerExit;
    }
    void onPointerDown(PointerEvent&) override;
    void onPointerUp(PointerEvent&) override;
    void onPointerClick(PointerEvent&) override;
    void onPointerEnter(PointerEvent&) override;
    void onPointerExit(PointerEvent&) override;

    static void describe(ClassBuilder<Button>& c);

  private:
    Graphic* graphic() const;
    Color tint() const;
    void applyTint();

    bool down_ = false;
    bool inside_ = false;
    Ref<Graphic> tinted_; // the graphic last tinted
    Color base_{};        // its colour before the tint
    Color written_{};     // the colour written to it
};

} // namespace platform
