// Registers the kit's behaviours (the stations' hints) with the class registry.
#pragma once

namespace game {

void registerKitClasses();

} // namespace game
