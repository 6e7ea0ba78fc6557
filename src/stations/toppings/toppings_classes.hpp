// The cheese-and-toppings station's classes, registered once at start-up.
#pragma once

namespace game {

void registerToppingsClasses();

} // namespace game
