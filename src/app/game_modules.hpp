// The one place where the game's modules join the program: their class
// registrations, the state the headless runner prints, and who takes
// finished picture downloads. Each later module adds its lines in
// game_modules.cpp, nowhere else.
#pragma once

#include "platform/host/sim_screen.hpp"

#include <optional>

namespace platform {
class Engine;
}

namespace platform::app {

class StateProviders;
class DownloadPoller;

// Registers the game's behaviour classes (idempotent).
void registerGameClasses(Engine& engine);
// The build's region from the command line (nullopt: the data's own).
void setBuildRegion(std::optional<HostRegion> region);
// Named parts of `print state` (the game manager's pizza, the ordered pizza).
void addGameStateProviders(StateProviders& providers);
// Handlers for finished picture downloads (the native self-ad's pictures).
void addDownloadHandlers(DownloadPoller& poller);

} // namespace platform::app
