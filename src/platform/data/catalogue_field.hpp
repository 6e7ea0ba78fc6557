// Fields that hold a catalogue asset: `std::shared_ptr<Dough> dough;` read
// from the catalogue's file name ("dough": "Thin"), null for none. A game
// type opts in once, next to its declaration:
//   template <> struct platform::IsCatalogue<Dough> : std::true_type {};
// and registers its decoder with CatalogueLibrary::registerType<Dough>.
// Written (for `print`) as {"name": "<catalogue>", ...} plus the asset's own
// JSON form when the type has a to_json.
#pragma once

#include "platform/core/engine.hpp"
#include "platform/core/field_codec.hpp"
#include "platform/data/catalogue_library.hpp"

#include <memory>
#include <type_traits>

namespace platform {

template <class T>
struct IsCatalogue : std::false_type {};

template <class T>
requires IsCatalogue<T>::value struct FieldCodec<std::shared_ptr<T>> {
    static void read(const Value& j, std::shared_ptr<T>& out, LoadContext& ctx) {
        out.reset();
        if (j.is_null()) return;
        if (!j.is_string()) throw FieldError("a catalogue is named by its file name");
        auto* lib = ctx.engine() ? ctx.engine()->service<CatalogueLibrary>() : nullptr;
        if (!lib) throw FieldError("no catalogues are available here");
        out = lib->get<T>(j.get<std::string>());
    }
    static Value write(const std::shared_ptr<T>& v) {
        if (!v) return nullptr;
        Value j = Value::object();
        if constexpr (requires(const T& t) { Value(t); }) {
            Value own(*v);
            if (own.is_object())
                j = std::move(own);
            else
                j["value"] = std::move(own);
        }
        j["name"] = catalogueName(v);
        return j;
    }
    static void copy(const std::shared_ptr<T>& from, std::shared_ptr<T>& to, const Remap&) { to = from; }
};

} // namespace platform
