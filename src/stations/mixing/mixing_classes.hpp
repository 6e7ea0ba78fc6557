// Registers the tools shared by the stations that fill a bowl.
#pragma once

namespace game {

void registerMixingClasses();

} // namespace game
