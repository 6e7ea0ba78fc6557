#include "app/game_modules.hpp"

#include "ads/ad_classes.hpp"
#include "ads/ad_region.hpp"
#include "ads/native_selfad.hpp"
#include "app/download_poller.hpp"
#include "app/json_path.hpp"
#include "app/state_providers.hpp"
#include "core/catalogue_codecs.hpp"
#include "core/core_classes.hpp"
#include "core/game_menager.hpp"
#include "core/pizza.hpp"
#include "front/front_classes.hpp"
#include "kit/kit_classes.hpp"
#include "language/language_classes.hpp"
#include "sound/sound_classes.hpp"
#include "stations/bake/bake_classes.hpp"
#include "stations/dough/dough_classes.hpp"
#include "stations/mixing/mixing_classes.hpp"
#include "stations/paint/paint_classes.hpp"
#include "stations/toppings/toppings_classes.hpp"
#include "stations/sauce/sauce_classes.hpp"

namespace platform::app {

// The game's modules add their register calls here as they arrive.
void registerGameClasses(Engine& engine) {
    game::registerCoreClasses();
    // The data loader is installed by now; catalogue fields need the decoders.
    game::registerCatalogueTypes(engine);
    game::registerAdClasses();
    game::registerSoundClasses();
    game::registerLanguageClasses(engine);
    game::registerKitClasses();
    game::registerMixingClasses();
    game::registerDoughClasses();
    game::registerSauceClasses();
    game::registerPaintClasses();
    game::registerToppingsClasses();
    game::registerBakeClasses();
    game::registerFrontClasses();
    // The state prints shapes and bake options by name, their fields by
    // number: `#ShapeChooseBtn[shape=$ordered.shape]` must still match, and
    // `[type=topping]` as well as `[type=1]`.
    for (auto s : {game::Shapes::circle, game::Shapes::star, game::Shapes::heart, game::Shapes::heptagram})
        addValueName(game::nameOf(s), static_cast<int>(s));
    for (auto b : {game::BakedOption::light, game::BakedOption::hard})
        addValueName(game::nameOf(b), static_cast<int>(b));
    for (auto u : {game::UnlockType::topping, game::UnlockType::cheese, game::UnlockType::seasoning})
        addValueName(game::nameOf(u), static_cast<int>(u));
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

void setBuildRegion(std::optional<HostRegion> region) {
    if (!region)
        game::setBuildRegion(std::nullopt);
    else
        game::setBuildRegion(*region == HostRegion::EN ? game::gnhw::EN : game::gnhw::CN);
}

void addDownloadHandlers(DownloadPoller& poller) {
    poller.addHandler(game::Native_Selfad::takeDownload);
}

} // namespace platform::app
