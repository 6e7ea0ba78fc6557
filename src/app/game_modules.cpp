#include "app/game_modules.hpp"

#include "app/download_poller.hpp"
#include "app/state_providers.hpp"

namespace platform::app {

// The game's modules add their register calls here as they arrive, e.g.
// registerCoreClasses(); registerDoughClasses(); ...
void registerGameClasses(Engine&) {}

// e.g. providers.add("pizza", ...); providers.add("ordered", ...);
void addGameStateProviders(StateProviders&) {}

void addDownloadHandlers(DownloadPoller&) {}

} // namespace platform::app
