#include "app/game_modules.hpp"

#include "ads/ad_classes.hpp"
#include "app/download_poller.hpp"
#include "app/state_providers.hpp"
#include "core/catalogue_codecs.hpp"
#include "core/core_classes.hpp"
#include "core/game_menager.hpp"
#include "front/front_classes.hpp"
#include "sound/sound_classes.hpp"
#include "stations/dough/dough_classes.hpp"

namespace platform::app {

// The game's modules add their register calls here as they arrive.
void registerGameClasses(Engine& engine) {
    game::registerCoreClasses();
    // The data loader is installed by now; catalogue fields need the decoders.
    game::registerCatalogueTypes(engine);
    game::registerAdClasses();
    game::registerSoundClasses();
    game::registerDoughClasses();
    game::registerFrontClasses();
}

// The pizza being made and the ordered pizza, as `print state` shows them
// and `$pizza.dough.name` / `$ordered.dough.name` read them.
void addGameStateProviders(StateProviders& providers) {
    providers.add("pizza", [](Engine&) {
        auto& gm = game::GameMenager::instance;
        return gm ? game::recordJson(gm->pizza) : Value(nullptr);
    });
    providers.add("ordered", [](Engine&) {
        auto& gm = game::GameMenager::instance;
        return gm ? game::recordJson(*gm->orderedPizza) : Value(nullptr);
    });
}

void addDownloadHandlers(DownloadPoller&) {}

} // namespace platform::app
