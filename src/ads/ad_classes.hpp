// Registers the ad module's behaviours with the class descriptions, so
// scene data can hold them and host messages can reach the manager's
// operations by name. Idempotent; the app and the tests call it.
#pragma once

namespace game {

void registerAdClasses();

} // namespace game
