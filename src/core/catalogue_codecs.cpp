#include "core/catalogue_codecs.hpp"

#include "platform/core/engine.hpp"

namespace game {

namespace {

// A catalogue reads as its description says, checks included.
template <platform::DescribedRecord T>
void registerDescribed(platform::CatalogueLibrary& lib, std::string typeName) {
    lib.registerType<T>(std::move(typeName), [](const Value& j, LoadContext& ctx) {
        auto asset = std::make_shared<T>();
        platform::readRecord(j, *asset, ctx);
        return asset;
    });
}

} // namespace

void registerCatalogueTypes(platform::Engine& engine) {
    auto* lib = engine.service<platform::CatalogueLibrary>();
    if (!lib) return;
    registerDescribed<Doughs>(*lib, "Doughs");
    registerDescribed<Sauces>(*lib, "Sauces");
    registerDescribed<Cheeses>(*lib, "Cheeses");
    registerDescribed<Toppings>(*lib, "Toppings");
    registerDescribed<Seasonings>(*lib, "Seasonings");
    registerDescribed<Ingridients>(*lib, "Ingridients");
    registerDescribed<Characters>(*lib, "Characters");
    registerDescribed<OrdersCombinations>(*lib, "OrdersCombinations");
}

} // namespace game

namespace platform {

void FieldCodec<std::shared_ptr<game::Dough>>::read(const Value& j, std::shared_ptr<game::Dough>& out,
                                                    LoadContext& ctx) {
    out.reset();
    if (j.is_null()) return;
    auto d = std::make_shared<game::Dough>();
    readRecord(j, *d, ctx);
    out = std::move(d);
}

Value FieldCodec<std::shared_ptr<game::Dough>>::write(const std::shared_ptr<game::Dough>& v) {
    return v ? recordJson(*v) : Value(nullptr);
}

} // namespace platform
