// The order text: seven labelled lines built from a pizza, shown in the
// customer's speech cloud and in the order book. Labels are Chinese in every
// build; each line ends with " \n".
#pragma once

#include "core/pizza.hpp"

#include <string>

namespace game {

std::string buildOrderText(const Pizza& pizza);

} // namespace game
