// Judging a made pizza against the order: a fixed sequence of checks, each
// writing its own log line; the first failing check decides.
#pragma once

#include "core/pizza.hpp"

namespace game {

bool pizzaMatchesOrder(const Pizza& made, const Pizza& ordered);

} // namespace game
