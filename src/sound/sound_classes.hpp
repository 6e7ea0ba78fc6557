// Registers the sound behaviours with the class registry, so scene data can
// name them and bind buttons to their operations. Safe to call repeatedly.
#pragma once

namespace game {

void registerSoundClasses();

} // namespace game
