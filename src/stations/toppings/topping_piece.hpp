// How a piece put on the pizza is sized. Small topping pictures are drawn
// larger so a child can see them: a side of at most 16 pixels is tripled,
// one of 17 to 32 doubled; a side above 32 keeps the template's length
// (also when the other side is small, so a long thin picture never
// collapses to nothing). Eggs show three times, everything else 1.4 times.
#pragma once

#include "platform/base/math.hpp"

#include <optional>
#include <string_view>

namespace game {

// The rectangle size for a topping piece whose picture is `pixels` large;
// none when both sides are above 32 (the template's size stays).
std::optional<platform::Vec2> toppingPieceSize(platform::Vec2 pixels, platform::Vec2 templateSize);

// The uniform scale of a topping piece by its name.
float toppingPieceScale(std::string_view name);

inline constexpr float kCheesePieceScale = 1.4f;

} // namespace game
