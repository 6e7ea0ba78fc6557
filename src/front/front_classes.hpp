// Registers the restaurant front's behaviours (main scene, slides,
// delivery scene, customer reactions) with the class descriptions.
// Idempotent; the app and the tests call it.
#pragma once

namespace game {

void registerFrontClasses();

} // namespace game
