#include "core/pizza_pieces.hpp"

#include "core/catalogues.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/image.hpp"
#include "platform/render/sprite.hpp"

namespace game {

using platform::SceneObject;
using platform::Vec2;

namespace {

float smallSide(float px) {
    if (px > 16 && px <= 32) return px * 2;
    if (px <= 16) return px * 3;
    return 0;
}

SceneObject* placePiece(platform::Engine& engine, SceneObject& under, const TemplateRef& templ,
                        const SpriteRef& picture, platform::Vec3 at, float scale) {
    if (!templ) return nullptr;
    SceneObject* copy = engine.instantiate(templ, &under);
    if (!copy) return nullptr;
    copy->setLocalPosition(at);
    copy->localScale = {scale, scale, 1};
    if (auto* img = copy->get<platform::Image>()) {
        img->sprite = picture;
        img->preserveAspect = true;
    }
    return copy;
}

} // namespace

std::optional<Vec2> smallPieceSize(Vec2 pixels) {
    if (pixels.x > 32 && pixels.y > 32) return std::nullopt;
    return Vec2{smallSide(pixels.x), smallSide(pixels.y)};
}

std::vector<SceneObject*> restoreToppingsAndCheeses(platform::Engine& engine, SceneObject& under,
                                                    const Pizza& pizza, const TemplateRef& piece) {
    std::vector<SceneObject*> eggs;
    for (const Topping& t : pizza.toppings) {
        const bool egg = t.name == "egg";
        SceneObject* copy =
            placePiece(engine, under, piece, t.OnPizzaSprite, t.posOnPizza, egg ? kEggScale : kPieceScale);
        if (!copy) continue;
        if (egg) eggs.push_back(copy);
        if (t.OnPizzaSprite && copy->rect)
            if (auto size = smallPieceSize(t.OnPizzaSprite->pixelSize())) copy->rect->sizeDelta = *size;
    }
    for (const Cheese& c : pizza.cheeses)
        placePiece(engine, under, piece, c.OnPizzaSprite, c.posOnPizza, kPieceScale);
    return eggs;
}

void restoreSeasonings(platform::Engine& engine, SceneObject& under, const Pizza& pizza,
                       const Seasonings* catalogue, const TemplateRef& piece) {
    for (const Seasoning& s : pizza.seasoning) {
        TemplateRef templ = piece;
        if (catalogue)
            for (const Seasoning& kind : catalogue->seasonings)
                if (kind.name == s.name && kind.prefab) templ = kind.prefab;
        placePiece(engine, under, templ, s.OnPizzaSprite, s.posOnPizza, 1);
    }
}

} // namespace game
