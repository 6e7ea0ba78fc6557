/*
 * Moves the slider and the two dough pictures on by a fixed amount per Stretch call. The first
 * call that finds the slider full ends the rolling instead: the pin is sent home, and it calls
 * showScrollAndHideRollingPin when it arrives. ChooseShape then stores the result in GameMenager
 * and opens the way forward.
 */
#include "stations/dough/stretch_dought.hpp"

#include "core/game_menager.hpp"
#include "platform/input/slider.hpp"
#include "platform/render/image.hpp"
#include "stations/dough/dough_scene_controller.hpp"
#include "stations/dough/rolling_pin_controller.hpp"

namespace game {

namespace {

platform::Image* imageOf(const platform::Ref<platform::SceneObject>& o) {
    return o ? o->get<platform::Image>() : nullptr;
}

} // namespace

void StretchDought::Stretch() {
    if (!slider) return;
    if (slider->value() < 1) {
        slider->setValue(slider->value() + 0.05f);
        // Read back from the slider, so the threshold below uses the value it really holds.
        const float v = slider->value();
        auto* dough = imageOf(Dough);
        auto* lump = imageOf(DoughBeforeStretch);
        if (dough) dough->color.a += 0.01f;
        // Up to 0.4 the lump fades slowly and keeps its size. A step from 0.20 to 0.25 takes 0.005
        // off the lump; one from 0.50 to 0.55 takes 0.02, sets the stretched sprite and grows the
        // dough by 0.002.
        if (v < 0.4f) {
            if (lump) lump->color.a -= 0.005f;
            return;
        }
        if (lump) lump->color.a -= 0.02f;
        auto* c = DoughSceneController::of(engine());
        if (dough && c && c->choosenDough) dough->sprite = c->choosenDough->StetchDough;
        if (Dough) {
            Dough->localScale.x += 0.002f;
            Dough->localScale.y += 0.002f;
        }
        // The step that fills the slider still ends here; the closing part below waits for the
        // next call.
        return;
    }
    if (rollingPin)
        if (auto* pin = rollingPin->get<RollingPinController>())
            pin->endDragingAndBackToStartPositionAndDisable();
    slider->object().setActive(false);
    if (Tutorial) Tutorial->setActive(false);
}

void StretchDought::ChooseShape(SpriteRef s, Shapes Shape, SpriteRef mask) {
    if (maskForShape) {
        maskForShape->sprite = s;
        // The mask's first child gets the same picture, so the two keep one outline.
        if (auto* c0 = maskForShape->object().child(0))
            if (auto* img = c0->get<platform::Image>()) img->sprite = s;
    }
    auto& gm = GameMenager::instance;
    if (gm && gm->pizza.dough) {
        // Replaces the whole colour, including the alpha that Stretch has been changing.
        if (auto* img = imageOf(DoughBeforeStretch)) img->color = gm->pizza.dough->color;
        if (auto* img = imageOf(Dough)) img->color = gm->pizza.dough->color;
    }
    if (gm) {
        gm->pizza.shape = Shape;
        // ShapeMask takes the dough picture s, while the separate mask picture goes into mask.
        gm->ShapeMask = s;
        gm->mask = mask;
    }
    if (forwardBtn) forwardBtn->setActive(true);
}

// Called by the pin once it is home with a full slider.
void StretchDought::showScrollAndHideRollingPin() {
    if (rollingPin) rollingPin->setActive(false);
    if (ScrollShapes) ScrollShapes->setActive(true);
}

void StretchDought::describe(platform::ClassBuilder<StretchDought>& c) {
    c.field("Dough", &StretchDought::Dough)
        .field("DoughBeforeStretch", &StretchDought::DoughBeforeStretch)
        .field("rollingPin", &StretchDought::rollingPin)
        .field("slider", &StretchDought::slider)
        .field("forwardBtn", &StretchDought::forwardBtn)
        .field("maskForShape", &StretchDought::maskForShape)
        .field("Tutorial", &StretchDought::Tutorial)
        .field("ScrollShapes", &StretchDought::ScrollShapes)
        .op("Stretch", &StretchDought::Stretch)
        .op("showScrollAndHideRollingPin", &StretchDought::showScrollAndHideRollingPin);
}

} // namespace game
