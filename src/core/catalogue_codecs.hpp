// How the pizza records and catalogue assets are read from data and shown
// by `print`: field codecs for each record, and the catalogue decoders that
// also check what the game relies on (orders with a dough, a shape and a
// bake option; placeable items with a template; non-empty lists).
#pragma once

#include "core/catalogues.hpp"
#include "platform/core/field_codec.hpp"
#include "platform/data/catalogue_field.hpp"

namespace platform {
class Engine;
}

namespace game {

using platform::LoadContext;
using platform::Value;

void readRecord(const Value& j, Ingridient& out, LoadContext& ctx);
void readRecord(const Value& j, Dough& out, LoadContext& ctx);
void readRecord(const Value& j, Sauce& out, LoadContext& ctx);
void readRecord(const Value& j, Cheese& out, LoadContext& ctx);
void readRecord(const Value& j, Topping& out, LoadContext& ctx);
void readRecord(const Value& j, Topping_Category& out, LoadContext& ctx);
void readRecord(const Value& j, Seasoning& out, LoadContext& ctx);
void readRecord(const Value& j, Pizza& out, LoadContext& ctx);
Value recordJson(const Ingridient& v);
Value recordJson(const Dough& v);
Value recordJson(const Sauce& v);
Value recordJson(const Cheese& v);
Value recordJson(const Topping& v);
Value recordJson(const Topping_Category& v);
Value recordJson(const Seasoning& v);
Value recordJson(const Pizza& v);

} // namespace game

namespace platform {

// Each record type has a reader and a printed form in namespace game.
template <class T>
concept GameRecord = requires(const Value& j, T& t, LoadContext& c) {
    game::readRecord(j, t, c);
    { game::recordJson(static_cast<const T&>(t)) } -> std::same_as<Value>;
};

template <GameRecord T>
struct FieldCodec<T> {
    static void read(const Value& j, T& out, LoadContext& ctx) { game::readRecord(j, out, ctx); }
    static Value write(const T& v) { return game::recordJson(v); }
    static void copy(const T& from, T& to, const Remap&) { to = from; }
};

// An order's dough is written inline ({"name": "Thin", ...}); null: none.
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
