/*
 * Turns pointer events into a held state and clicks, and keeps the target graphic's colour in step
 * with that state. The enter, exit, down, up and disable handlers end in applyTint, which reads
 * the flags they have just set.
 */
#include "platform/input/button.hpp"

#include "platform/core/scene_object.hpp"

namespace platform {

void Button::describe(ClassBuilder<Button>& c) {
    c.field("interactable", &Button::interactable)
        .field("targetGraphic", &Button::targetGraphic)
        .field("normalColor", &Button::normalColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor)
        .field("onClick", &Button::onClick)
        .op("Press", &Button::press);
}

void Button::press() {
    if (interactable && isActiveAndEnabled()) onClick.invoke();
}

// Forgets the press, so a button disabled while held does not come back looking pressed.
void Button::onDisable() {
    down_ = inside_ = false;
    applyTint();
}

void Button::onPointerDown(PointerEvent&) {
    down_ = inside_ = true;
    applyTint();
}

void Button::onPointerUp(PointerEvent&) {
    down_ = false;
    applyTint();
}

void Button::onPointerClick(PointerEvent&) {
    press();
}

void Button::onPointerEnter(PointerEvent&) {
    inside_ = true;
    applyTint();
}

void Button::onPointerExit(PointerEvent&) {
    inside_ = false;
    applyTint();
}

Graphic* Button::graphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return object().get<Graphic>();
}

Color Button::tint() const {
    if (!interactable) return disabledColor;
    return isPressed() ? pressedColor : normalColor;
}

void Button::applyTint() {
    Graphic* g = graphic();
    if (!g) return;
    // A colour set by someone else since our last write becomes the base.
    if (tinted_.get() != g || g->color != written_) {
        // When the target changes, the old graphic gets its own colour back, unless other code has
        // recoloured it since.
        if (Graphic* old = tinted_.get(); old && old != g && old->color == written_) old->color = base_;
        tinted_ = Ref<Graphic>(g);
        base_ = g->color;
    }
    // Starts from base_, not the current colour, so repeated calls do not darken it further: a 0.5
    // channel held at 0.78 stays 0.39.
    written_ = base_ * tint();
    g->color = written_;
}

} // namespace platform
