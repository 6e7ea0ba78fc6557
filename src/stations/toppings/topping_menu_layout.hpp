// The row of a category's menu: buttons side by side from the content's
// left edge, a button's width and a gap apart, the content as wide as its
// row (at least its view) and pivoted so that at local x = kMenuStartX its
// left edge meets the view's: a category shown again jumps back there.
#pragma once

#include "platform/core/scene_object.hpp"

#include <cstddef>

namespace game {

inline constexpr float kMenuStartX = 345;

// Places menu button i of its row inside the content.
void placeMenuButton(platform::SceneObject& button, std::size_t i);
// Sizes the content for `count` buttons and shows the start of the row.
void fitMenuContent(platform::SceneObject& content, std::size_t count);

} // namespace game
