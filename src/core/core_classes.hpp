// Registers the game core's behaviours with the class descriptions: the
// game manager and its flags, the scene flow, the menus and the stand-in
// controller of scenes still to come. Idempotent; the app and the tests
// call it.
#pragma once

namespace game {

void registerCoreClasses();

} // namespace game
