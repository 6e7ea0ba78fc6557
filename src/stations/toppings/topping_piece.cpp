#include "stations/toppings/topping_piece.hpp"

namespace game {

namespace {

constexpr float kSmall = 16, kMedium = 32;

// A side's new length, or none when it is above 32 pixels.
std::optional<float> grown(float side) {
    if (side <= kSmall) return side * 3;
    if (side <= kMedium) return side * 2;
    return std::nullopt;
}

} // namespace

std::optional<platform::Vec2> toppingPieceSize(platform::Vec2 pixels, platform::Vec2 templateSize) {
    const std::optional<float> w = grown(pixels.x), h = grown(pixels.y);
    if (!w && !h) return std::nullopt;
    return platform::Vec2{w.value_or(templateSize.x), h.value_or(templateSize.y)};
}

float toppingPieceScale(std::string_view name) {
    return name == "egg" ? 3.0f : 1.4f;
}

} // namespace game
