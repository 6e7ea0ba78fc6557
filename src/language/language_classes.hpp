#pragma once

namespace platform {
class Engine;
}

namespace game {

// The language behaviours, and the translation table's catalogue type on
// the engine's library (when it has one).
void registerLanguageClasses(platform::Engine& engine);

} // namespace game
