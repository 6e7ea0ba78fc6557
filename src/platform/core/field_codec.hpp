// How one field type is read from data, shown as a value and copied.
// The default serves any type nlohmann::json knows (numbers, text, bools,
// enums, the math types); references, lists and engine resources have their
// own specialisations, and a module adds one for each resource type it owns.
#pragma once

#include "platform/base/value.hpp"
#include "platform/core/load_context.hpp"
#include "platform/core/ref.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

// The span a number read from data must lie in, both ends included. Data
// beyond these is a mistake that would otherwise hang or break a frame; the
// spans are listed in docs/DATA_FORMAT.md.
struct NumberRange {
    double min, max;
};

namespace bounds {
inline constexpr NumberRange kPosition{-1e6, 1e6};   // units, either sign
inline constexpr NumberRange kDistance{0, 1e6};      // units, a radius or a size
inline constexpr NumberRange kSpeed{-1e6, 1e6};      // units per second (and per second squared)
inline constexpr NumberRange kScale{-1e4, 1e4};
inline constexpr NumberRange kAngle{-1e6, 1e6};      // degrees
inline constexpr NumberRange kSeconds{0, 86400};     // a duration or a lifetime
inline constexpr NumberRange kRate{0, 10000};        // things per second
inline constexpr NumberRange kCount{0, 100000};      // things alive at once
// Design pixels: the rect.size of what makes a picture of it, and a text's size.
inline constexpr NumberRange kPictureSide{-4096, 4096};
inline constexpr NumberRange kFontSize{0, 1000};
} // namespace bounds

// Throws FieldError for a value that is not finite or lies outside `r`.
void checkRange(double v, NumberRange r);
void checkRange(const Vec2& v, NumberRange r);
void checkRange(const Vec3& v, NumberRange r);

// A whole number that T holds exactly: a fraction, or a number past T's
// ends (4294967298 in an int), is an error rather than a silent wrap.
template <class T>
T readWholeNumber(const Value& j) {
    if (!j.is_number_integer()) throw FieldError("wrong value: expected a whole number");
    const bool fits = j.is_number_unsigned() ? std::in_range<T>(j.get<std::uint64_t>())
                                             : std::in_range<T>(j.get<std::int64_t>());
    if (!fits)
        throw FieldError("out of range: " + j.dump() + " is not within [" +
                         std::to_string(std::numeric_limits<T>::min()) + ", " +
                         std::to_string(std::numeric_limits<T>::max()) + "]");
    return j.is_number_unsigned() ? static_cast<T>(j.get<std::uint64_t>()) : static_cast<T>(j.get<std::int64_t>());
}

// An enum that data writes as its number lists its cases through an
// `enumCases(E)` found next to it, so that a number naming no case is an error.
template <class E>
concept ListsEnumCases = std::is_enum_v<E> && requires(E e) { enumCases(e); };

// An enum with its own from_json (by name, or checked numbers) reads itself.
template <class E>
concept ReadsItself = requires(const Value& j, E& e) { from_json(j, e); };

template <class T>
struct FieldCodec {
    static void read(const Value& j, T& out, LoadContext&) {
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            out = readWholeNumber<T>(j);
            return;
        } else if constexpr (std::is_enum_v<T> && !ReadsItself<T>) {
            // An enum without a reader of its own is a whole number naming a case.
            if (j.is_number()) {
                T v = static_cast<T>(readWholeNumber<std::underlying_type_t<T>>(j));
                if constexpr (ListsEnumCases<T>) {
                    bool known = false;
                    for (T c : enumCases(v))
                        known = known || c == v;
                    if (!known) throw FieldError("wrong value: " + j.dump() + " names no case");
                }
                out = v;
                return;
            }
        }
        try {
            if constexpr (std::is_floating_point_v<T>) {
                // Beyond what T holds (or 1e999, read as infinity) is no number to work with.
                if (j.is_number()) checkRange(j.get<double>(), {-std::numeric_limits<T>::max(),
                                                                std::numeric_limits<T>::max()});
            }
            out = j.get<T>();
        } catch (const nlohmann::json::exception& e) {
            throw FieldError(std::string("wrong value: ") + e.what());
        } catch (const std::invalid_argument& e) {
            throw FieldError(std::string("wrong value: ") + e.what());
        }
    }
    static Value write(const T& v) { return Value(v); }
    static void copy(const T& from, T& to, const Remap&) { to = from; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void read(const Value& j, std::vector<T>& out, LoadContext& ctx) {
        if (!j.is_array()) throw FieldError("expected a list");
        out.clear();
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i)
            FieldCodec<T>::read(j[i], out[i], ctx);
    }
    static Value write(const std::vector<T>& v) {
        Value j = Value::array();
        for (auto& e : v)
            j.push_back(FieldCodec<T>::write(e));
        return j;
    }
    static void copy(const std::vector<T>& from, std::vector<T>& to, const Remap& remap) {
        to.clear();
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i)
            FieldCodec<T>::copy(from[i], to[i], remap);
    }
};

// Object and component references: a path in the same file (null: none).
// For a component type, the component of that type on the object found.
std::string pathForPrint(const SceneObject* o);
SceneObject* objectOf(Trackable* t);

template <class T>
struct FieldCodec<Ref<T>> {
    static void read(const Value& j, Ref<T>& out, LoadContext& ctx);
    static Value write(const Ref<T>& v) {
        T* p = v.get();
        if (!p) return nullptr;
        return pathForPrint(objectOf(p));
    }
    static void copy(const Ref<T>& from, Ref<T>& to, const Remap& remap) { to = Ref<T>(remap(from.get())); }
};

} // namespace platform

#include "platform/core/scene_object.hpp"

namespace platform {

template <class T>
void FieldCodec<Ref<T>>::read(const Value& j, Ref<T>& out, LoadContext& ctx) {
    out.reset();
    if (j.is_null()) return;
    if (!j.is_string()) throw FieldError("a reference is an object path or null");
    ctx.defer([&out, path = j.get<std::string>(), &ctx] {
        SceneObject* o = ctx.resolvePath(path);
        if constexpr (std::is_same_v<T, SceneObject>) {
            out = Ref<T>(o);
        } else {
            T* c = o->get<T>();
            if (!c) throw FieldError("object '" + path + "' has no component of the referenced type");
            out = Ref<T>(c);
        }
    });
}

} // namespace platform

#include "platform/core/template.hpp"

namespace platform {

TemplateRef readTemplateField(const Value& j, LoadContext& ctx);

// A template by its file name in data/templates/ (null: none).
template <>
struct FieldCodec<TemplateRef> {
    static void read(const Value& j, TemplateRef& out, LoadContext& ctx) { out = readTemplateField(j, ctx); }
    static Value write(const TemplateRef& v) { return v ? Value(v.name) : Value(nullptr); }
    static void copy(const TemplateRef& from, TemplateRef& to, const Remap&) { to = from; }
};

} // namespace platform
