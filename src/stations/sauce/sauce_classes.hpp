// Registers the sauce station's classes.
#pragma once

namespace game {

void registerSauceClasses();

} // namespace game
