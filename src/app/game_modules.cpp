#include "app/game_modules.hpp"

#include "ads/ad_classes.hpp"
#include "app/download_poller.hpp"
#include "app/state_providers.hpp"
#include "sound/sound_classes.hpp"

namespace platform::app {

// The game's modules add their register calls here as they arrive.
void registerGameClasses(Engine&) {
    game::registerAdClasses();
    game::registerSoundClasses();
}

// e.g. providers.add("pizza", ...); providers.add("ordered", ...);
void addGameStateProviders(StateProviders&) {}

void addDownloadHandlers(DownloadPoller&) {}

} // namespace platform::app
