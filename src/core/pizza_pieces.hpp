// The pieces the player put on the pizza, shown again from the pizza's
// records wherever a later scene shows it (the bake scene, the delivery):
// each a copy of a piece template under the pizza's raw image, at the
// record's local position, showing the record's picture.
#pragma once

#include "core/pizza.hpp"

#include <optional>
#include <vector>

namespace platform {
class Engine;
}

namespace game {

struct Seasonings;

inline constexpr float kEggScale = 3.0f;   // an egg is shown three times as large
inline constexpr float kPieceScale = 1.4f; // every other topping and cheese

// Small topping pictures are drawn larger: a side above 16 and up to 32
// pixels doubles, one of 16 or less triples; a side above 32 then counts as
// 0. Both sides above 32: none (the template's size stays).
std::optional<platform::Vec2> smallPieceSize(platform::Vec2 pixels);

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
