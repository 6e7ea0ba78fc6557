// The pieces the player puts on the pizza: how each is dressed and sized
// when it is put on, and how the pieces are shown again from the pizza's
// records wherever a later scene shows the pizza (the toppings scene coming
// back from the oven, the bake scene, the delivery): each a copy of a piece
// template under the pizza's layer, at the record's local position,
// showing the record's picture.
#pragma once

#include "core/pizza.hpp"

#include <optional>
#include <string_view>
#include <vector>

namespace platform {
class Engine;
}

namespace game {

struct Seasonings;

inline constexpr float kEggScale = 3.0f;         // an egg is shown three times as large
inline constexpr float kCheesePieceScale = 1.4f; // cheeses, and every topping but the egg

// Small topping pictures are drawn larger so a child can see them: a side
// of at most 16 pixels is tripled, one of 17 to 32 doubled; a side above 32
// keeps the template's length (also when the other side is small, so a long
// thin picture never collapses to nothing). None when both sides are above
// 32: the template's size stays.
std::optional<platform::Vec2> toppingPieceSize(platform::Vec2 pixels, platform::Vec2 templateSize);

// The uniform scale of a topping piece by its name.
float toppingPieceScale(std::string_view name);

// Shows `picture` on the piece, keeping its aspect, at a uniform scale.
void dressPiece(platform::SceneObject& piece, const SpriteRef& picture, float scale);
// Applies the topping size rule to the piece's rectangle.
void sizeToppingPiece(platform::SceneObject& piece, const SpriteRef& picture);

// Toppings first, then cheeses, so cheeses lie on top. Returns the egg
// pieces (the oven bakes them).
std::vector<platform::SceneObject*> restoreToppingsAndCheeses(platform::Engine& engine,
                                                              platform::SceneObject& under,
                                                              const Pizza& pizza, const TemplateRef& piece);

// The seasonings, each a copy of its catalogue seasoning's template (the
// piece template when the catalogue has none of that name), unscaled.
void restoreSeasonings(platform::Engine& engine, platform::SceneObject& under, const Pizza& pizza,
                       const Seasonings* catalogue, const TemplateRef& piece);

} // namespace game
