/*
 * Puts pieces on a pizza layer and rebuilds them from the pizza's records. Both restore functions
 * go through placePiece, which copies a template, sets its position and dresses it; toppings are
 * then also resized from their picture's pixels. The layer parents the copies, and their order of
 * creation decides which lies on top.
 */
#include "core/pizza_pieces.hpp"

#include "core/catalogues.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/image.hpp"
#include "platform/render/sprite.hpp"

namespace game {

using platform::SceneObject;
using platform::Vec2;

namespace {

constexpr float kSmall = 16, kMedium = 32;

// A side's new length, or none when it is above 32 pixels.
std::optional<float> grown(float side) {
    // The bounds are inclusive and the growth jumps: 16 becomes 48, while 17 becomes 34.
    if (side <= kSmall) return side * 3;
    if (side <= kMedium) return side * 2;
    return std::nullopt;
}

// Returns null when there is no template or no copy was made, so callers must check before using
// the piece.
SceneObject* placePiece(platform::Engine& engine, SceneObject& under, const TemplateRef& templ,
                        const SpriteRef& picture, platform::Vec3 at, float scale) {
    if (!templ) return nullptr;
    SceneObject* copy = engine.instantiate(templ, &under);
    if (!copy) return nullptr;
    copy->setLocalPosition(at);
    dressPiece(*copy, picture, scale);
    return copy;
}

} // namespace

// A 10 by 20 picture gives 30 by 40. With a template of 100 by 80, a 10 by 50 picture gives 30 by
// 80, the height coming from the template.
std::optional<Vec2> toppingPieceSize(Vec2 pixels, Vec2 templateSize) {
    const std::optional<float> w = grown(pixels.x), h = grown(pixels.y);
    if (!w && !h) return std::nullopt;
    return Vec2{w.value_or(templateSize.x), h.value_or(templateSize.y)};
}

float toppingPieceScale(std::string_view name) {
    return name == "egg" ? kEggScale : kCheesePieceScale;
}

void dressPiece(SceneObject& piece, const SpriteRef& picture, float scale) {
    if (auto* img = piece.get<platform::Image>()) {
        img->sprite = picture;
        img->preserveAspect = true;
    }
    piece.localScale = {scale, scale, scale};
}

// Sets the rectangle only; the scale from dressPiece multiplies on top of it. A piece without a
// picture or rectangle is left as it is.
void sizeToppingPiece(SceneObject& piece, const SpriteRef& picture) {
    if (!picture || !piece.rect) return;
    if (auto size = toppingPieceSize(picture->pixelSize(), piece.rect->sizeDelta)) piece.rect->sizeDelta = *size;
}

// The returned pointers don't own the eggs and must not be used once those pieces are destroyed.
std::vector<SceneObject*> restoreToppingsAndCheeses(platform::Engine& engine, SceneObject& under,
                                                    const Pizza& pizza, const TemplateRef& piece) {
    std::vector<SceneObject*> eggs;
    for (const Topping& t : pizza.toppings) {
        SceneObject* copy = placePiece(engine, under, piece, t.OnPizzaSprite, t.posOnPizza, toppingPieceScale(t.name));
        if (!copy) continue;
        if (t.name == "egg") eggs.push_back(copy);
        sizeToppingPiece(*copy, t.OnPizzaSprite);
    }
    for (const Cheese& c : pizza.cheeses)
        placePiece(engine, under, piece, c.OnPizzaSprite, c.posOnPizza, kCheesePieceScale);
    return eggs;
}

void restoreSeasonings(platform::Engine& engine, SceneObject& under, const Pizza& pizza,
                       const Seasonings* catalogue, const TemplateRef& piece) {
    // The catalogue is searched by name to the end, so the last match with a template wins. A null
    // catalogue leaves the shared piece template for every seasoning.
    for (const Seasoning& s : pizza.seasoning) {
        TemplateRef templ = piece;
        if (catalogue)
            for (const Seasoning& kind : catalogue->seasonings)
                if (kind.name == s.name && kind.prefab) templ = kind.prefab;
        placePiece(engine, under, templ, s.OnPizzaSprite, s.posOnPizza, 1);
    }
}

} // namespace game
