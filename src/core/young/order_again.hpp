// "Try again": after an unhappy delivery the player may make the same order
// once more. The delivery scene leaves the order here; the restaurant front
// takes it instead of drawing a new one, from the same customer.
#pragma once

#include "core/pizza.hpp"

namespace platform {
class Engine;
}

namespace game {

void askOrderAgain(platform::Engine& engine, const Pizza* order);
bool orderAgainPending(const platform::Engine& engine);
// The order left by askOrderAgain, once; null when none is waiting.
const Pizza* takeOrderAgain(platform::Engine& engine);

} // namespace game
