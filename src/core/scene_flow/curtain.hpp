// Plays a state of the transition curtain of the loaded scene, if it has one.
#pragma once

#include <string_view>

namespace platform {
class Engine;
}

namespace game {

// False when the scene has no curtain (or the curtain has no animation).
bool playCurtain(platform::Engine& engine, std::string_view state);

} // namespace game
