// How the pizza records and catalogue assets meet the data loader: the
// records' reader, printed form and copy come from their descriptions
// (pizza.cpp, catalogues.cpp); here are an order's inline dough, the
// catalogue types' opt-in, and their decoders on the engine's library.
#pragma once

#include "core/catalogues.hpp"
#include "platform/core/field_codec.hpp"
#include "platform/data/catalogue_field.hpp"
#include "platform/data/record_description.hpp"

namespace platform {
class Engine;
}

namespace game {

using platform::LoadContext;
using platform::Value;
// recordJson(pizza): the printed form for `print` and the state providers.
using platform::recordJson;

} // namespace game

namespace platform {

// An order's dough is written inline ({"name": "Thin", ...}); null: none.
// It is a reference: copies share it.
template <>
struct FieldCodec<std::shared_ptr<game::Dough>> {
    static void read(const Value& j, std::shared_ptr<game::Dough>& out, LoadContext& ctx);
    static Value write(const std::shared_ptr<game::Dough>& v);
    static void copy(const std::shared_ptr<game::Dough>& from, std::shared_ptr<game::Dough>& to,
                     const Remap&) {
        to = from;
    }
};

template <>
struct IsCatalogue<game::Doughs> : std::true_type {};
template <>
struct IsCatalogue<game::Sauces> : std::true_type {};
template <>
struct IsCatalogue<game::Cheeses> : std::true_type {};
template <>
struct IsCatalogue<game::Toppings> : std::true_type {};
template <>
struct IsCatalogue<game::Seasonings> : std::true_type {};
template <>
struct IsCatalogue<game::Ingridients> : std::true_type {};
template <>
struct IsCatalogue<game::Characters> : std::true_type {};
template <>
struct IsCatalogue<game::OrdersCombinations> : std::true_type {};

} // namespace platform

namespace game {

// Registers the decoders of every catalogue type with the engine's library.
void registerCatalogueTypes(platform::Engine& engine);

} // namespace game
