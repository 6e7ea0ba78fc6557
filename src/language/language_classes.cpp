/*
 * Makes the language types known in two places: the engine's catalogue library and the global
 * class registry.
 */
#include "language/language_classes.hpp"

#include "language/item_transalte.hpp"
#include "language/language_manager.hpp"
#include "language/language_visibility.hpp"
#include "language/translate_object.hpp"
#include "platform/core/engine.hpp"
#include "platform/data/catalogue_library.hpp"
#include "platform/render/render_classes.hpp"

namespace game {

void registerLanguageClasses(platform::Engine& engine) {
    // This belongs to the engine passed in, so it comes before the early return below and is done
    // on every call.
    if (auto* lib = engine.service<platform::CatalogueLibrary>())
        lib->registerType<LanguageConfig>("LanguageConfig",
                                          [](const platform::Value& j, platform::LoadContext& ctx) {
                                              auto table = std::make_shared<LanguageConfig>();
                                              platform::readRecord(j, *table, ctx);
                                              return table;
                                          });
    platform::registerRenderClasses();
    auto& r = platform::ClassRegistry::global();
    // The registry is shared by the whole process. Finding the first class means an earlier call
    // added the whole group, so nothing is added twice.
    if (r.find("LanguageManager")) return;
    r.add<LanguageManager>("LanguageManager");
    r.add<ItemTransalte>("ItemTransalte");
    r.add<Chinese_show>("Chinese_show");
    r.add<guoneishow>("guoneishow");
    r.add<TranslateObject>("TranslateObject");
    r.add<TranslateObject_enable>("TranslateObject_enable");
}

} // namespace game
