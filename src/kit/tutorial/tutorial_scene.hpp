// What the hints ask of the scene they are in: whether its controller lets
// hints run this visit.
#pragma once

namespace platform {
class Engine;
}

namespace game {

// The dough controller's `tutorialsEnabled` in "MakeDough"; true elsewhere.
bool tutorialsEnabledInScene(platform::Engine& engine);

} // namespace game
