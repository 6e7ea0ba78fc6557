/*
 * Dresses the nested objects that show a pizza: shape picture, then mask, then sauce layer.
 * PizzaDisplay picks the shape object when its scene starts and hands it to dressPizzaDisplay;
 * bakePizzaDisplay walks the same nesting to put on the baked look.
 */
#include "core/pizza_display.hpp"

#include "core/game_menager.hpp"
#include "platform/render/image.hpp"
#include "platform/render/raw_image.hpp"
#include "platform/render/sprite_texture.hpp"

namespace game {

using platform::SceneObject;

SceneObject* dressPizzaDisplay(SceneObject& shape, const GameMenager& gm) {
    // Points into the dough shared by the game manager's pizza and is used only within this call;
    // null leaves the authored colours.
    const platform::Color* tint = gm.pizza.dough ? &gm.pizza.dough->color : nullptr;
    if (auto* img = shape.get<platform::Image>()) {
        if (gm.ShapeMask) img->sprite = gm.ShapeMask;
        if (tint) img->color = *tint;
    }
    SceneObject* clip = shape.child(0);
    // Returning here keeps the shape picture and tint already applied; only the layers further in
    // are skipped.
    if (!clip) return nullptr;
    if (auto* img = clip->get<platform::Image>(); img && gm.mask) img->sprite = gm.mask;
    SceneObject* sauce = clip->child(0);
    if (!sauce) return nullptr;
    if (auto* raw = sauce->get<platform::RawImage>()) {
        if (gm.textura) raw->texture = gm.textura;
        if (tint) raw->color = *tint;
    }
    return sauce;
}

void bakePizzaDisplay(SceneObject& shape, const SpriteRef& baked, platform::Color tint,
                      const SpriteRef& bakedBase) {
    if (auto* img = shape.get<platform::Image>()) img->sprite = baked;
    SceneObject* clip = shape.child(0);
    SceneObject* layer = clip ? clip->child(0) : nullptr;
    // Each missing level passes null on, so an incomplete display still gets its baked picture.
    if (auto* raw = layer ? layer->get<platform::RawImage>() : nullptr) {
        // Shown, never painted on: the picture itself, decoded with the frame's others.
        if (bakedBase) raw->texture = platform::shownTextureOfSprite(bakedBase);
        raw->color = tint;
    }
}

void PizzaDisplay::start() {
    const GameMenager* gm = GameMenager::instance.get();
    // With no game manager or an unset shape, the circle is shown; without a manager it stays
    // undressed.
    const Shapes shape = gm && gm->pizza.shape != Shapes{} ? gm->pizza.shape : Shapes::circle;
    const std::string name = nameOf(shape);
    for (auto& child : object().children()) {
        const bool mine = child->name() == name;
        child->setActive(mine);
        if (mine && gm) dressPizzaDisplay(*child, *gm);
    }
}

void PizzaDisplay::describe(platform::ClassBuilder<PizzaDisplay>&) {}

} // namespace game
