// Judging a made pizza against the order: a fixed sequence of checks, each
// writing its own log line; the first failing check decides.
#pragma once

#include "core/pizza.hpp"

#include <string>

namespace game {

// The checks in the order they run; none: every check passed.
enum class OrderCheck { none, bake, dough, shape, toppings, cheeses, seasoning, sauce };

// What the judging found: the first failing check and, for the lists, the
// item that failed it (an ordered one missing, or one on the pizza the
// order names none of).
struct OrderVerdict {
    OrderCheck failed = OrderCheck::none;
    std::string item;
    bool unwanted = false; // the item is on the pizza, not in the order

    bool happy() const { return failed == OrderCheck::none; }
};

OrderVerdict judgePizza(const Pizza& made, const Pizza& ordered);
bool pizzaMatchesOrder(const Pizza& made, const Pizza& ordered);

} // namespace game
