// Class descriptions: each component class describes itself once, next to
// its code, with its type name, its editor fields, its operations callable
// from data (button bindings, animation events, host messages) and its
// routines startable by name. The loader, event bindings, copies and the
// headless runner all go through these; nothing else reaches code by string.
//
//   void Ladle::describe(ClassBuilder<Ladle>& c) {
//       c.field("speed", &Ladle::speed).op("Mix", &Ladle::Mix).routine("stir", &Ladle::stir);
//   }
//   registry.add<Ladle>("Ladle");
#pragma once

#include "platform/base/value.hpp"
#include "platform/core/field_codec.hpp"
#include "platform/core/routine.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace platform {

class Component;

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const Value&, LoadContext&)> read;
    std::function<Value(const Component&)> write;
    std::function<void(const Component&, Component&, const Remap&)> copy;
};

struct OperationInfo {
    std::string name;
    bool takesArgument = false;
    std::function<void(Component&, const Value* arg)> call; // throws FieldError on a bad argument
};

struct RoutineInfo {
    std::string name;
    bool takesArgument = false;
    std::function<Routine(Component&, const Value* arg)> make;
};

// A routine's name by its member function, so code that starts it by pointer
// runs it under the name that stopRoutine and isRunning know.
struct RoutineName {
    std::string name;
    std::function<bool(const std::type_info&, const void* memberPointer)> is;
};

template <class F>
RoutineName routineName(std::string name, F fn) {
    return {std::move(name), [fn](const std::type_info& t, const void* p) {
                return t == typeid(F) && *static_cast<const F*>(p) == fn;
            }};
}

struct ClassInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create; // empty for abstract classes
    std::function<bool(const Component&)> isInstance;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::vector<RoutineInfo> routines;
    std::vector<RoutineName> routineNames; // every named routine, startable from data or not
    // Makes a picture the size of its object's rectangle (text, masks, raw
    // images): that rectangle's size is bounded at load.
    bool sizesPicture = false;

    const FieldInfo* field(std::string_view n) const;
    const OperationInfo* operation(std::string_view n) const;
    const RoutineInfo* routine(std::string_view n) const;
    // The name of the routine member `fn`; empty when it has none.
    template <class F>
    std::string_view nameOf(F fn) const {
        for (auto it = routineNames.rbegin(); it != routineNames.rend(); ++it)
            if (it->is(typeid(F), &fn)) return it->name;
        return {};
    }
};

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    template <class M, class C>
    requires std::is_base_of_v<C, T> ClassBuilder& field(std::string name, M C::*member) {
        info_.fields.push_back(FieldInfo{
            std::move(name),
            [member](Component& c, const Value& j, LoadContext& ctx) {
                FieldCodec<M>::read(j, static_cast<T&>(c).*member, ctx);
            },
            [member](const Component& c) { return FieldCodec<M>::write(static_cast<const T&>(c).*member); },
            [member](const Component& from, Component& to, const Remap& remap) {
                FieldCodec<M>::copy(static_cast<const T&>(from).*member, static_cast<T&>(to).*member, remap);
            }});
        return *this;
    }

    // A number (or each part of a vector) that data must keep inside `range`;
    // a value outside stops loading and leaves the member as it was.
    template <class M, class C>
    requires std::is_base_of_v<C, T> ClassBuilder& field(std::string name, M C::*member, NumberRange range) {
        field(std::move(name), member);
        info_.fields.back().read = [member, range](Component& c, const Value& j, LoadContext& ctx) {
            M v{};
            FieldCodec<M>::read(j, v, ctx);
            checkRange(v, range);
            static_cast<T&>(c).*member = v;
        };
        return *this;
    }

    ClassBuilder& sizesPicture() {
        info_.sizesPicture = true;
        return *this;
    }

    // A read-only value shown by `print` (not loadable, not copied).
    template <class F>
    ClassBuilder& shown(std::string name, F getter) {
        std::string shownName = name;
        info_.fields.push_back(
            FieldInfo{std::move(name),
                      [n = std::move(shownName)](Component&, const Value&, LoadContext&) {
                          throw FieldError("field '" + n + "' is read-only");
                      },
                      [getter](const Component& c) { return Value(getter(static_cast<const T&>(c))); },
                      [](const Component&, Component&, const Remap&) {}});
        return *this;
    }

    template <class C>
    requires std::is_base_of_v<C, T> ClassBuilder& op(std::string name, void (C::*fn)()) {
        info_.operations.push_back(
            {std::move(name), false, [fn](Component& c, const Value*) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }

    template <class C, class A>
    requires std::is_base_of_v<C, T> ClassBuilder& op(std::string name, void (C::*fn)(A)) {
        info_.operations.push_back({std::move(name), true, [fn](Component& c, const Value* arg) {
                                        (static_cast<T&>(c).*fn)(decodeArgument<std::decay_t<A>>(arg));
                                    }});
        return *this;
    }

    // A routine that data and code start by this name.
    template <class C>
    requires std::is_base_of_v<C, T> ClassBuilder& routine(std::string name, Routine (C::*fn)()) {
        info_.routineNames.push_back(routineName(name, fn));
        info_.routines.push_back({std::move(name), false,
                                  [fn](Component& c, const Value*) { return (static_cast<T&>(c).*fn)(); }});
        return *this;
    }

    template <class C, class A>
    requires std::is_base_of_v<C, T> ClassBuilder& routine(std::string name, Routine (C::*fn)(A)) {
        info_.routineNames.push_back(routineName(name, fn));
        info_.routines.push_back({std::move(name), true, [fn](Component& c, const Value* arg) {
                                      return (static_cast<T&>(c).*fn)(decodeArgument<std::decay_t<A>>(arg));
                                  }});
        return *this;
    }

    // A routine that only code starts (any arguments), known by this name so
    // that it can be stopped or asked about by name.
    template <class C, class... P>
    requires std::is_base_of_v<C, T> ClassBuilder& named(std::string name, Routine (C::*fn)(P...)) {
        info_.routineNames.push_back(routineName(std::move(name), fn));
        return *this;
    }

    // Takes over the fields, operations and routines of a described base.
    template <class B>
    requires std::is_base_of_v<B, T> ClassBuilder& inherits();

private:
    template <class A>
    static A decodeArgument(const Value* arg) {
        if (!arg || arg->is_null()) return A{};
        try {
            return arg->get<A>();
        } catch (const std::exception& e) {
            throw FieldError(std::string("bad argument: ") + e.what());
        }
    }
    ClassInfo& info_;
};

class ClassRegistry {
public:
    static ClassRegistry& global();

    template <class T>
    ClassBuilder<T> add(std::string name) {
        auto info = std::make_unique<ClassInfo>();
        info->name = std::move(name);
        info->type = typeid(T);
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        info->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        ClassInfo& ref = insert(std::move(info));
        ClassBuilder<T> builder(ref);
        if constexpr (requires { T::describe(builder); }) T::describe(builder);
        return builder;
    }

    // Describes T under `name` unless a class of that name is already known,
    // so every module's registration may run more than once.
    template <class T>
    void ensure(std::string name) {
        if (!find(name)) add<T>(std::move(name));
    }

    const ClassInfo* find(std::string_view name) const;
    const ClassInfo* find(std::type_index type) const;
    const ClassInfo* of(const Component& c) const;
    std::vector<const ClassInfo*> all() const;

private:
    ClassInfo& insert(std::unique_ptr<ClassInfo> info);
    std::vector<std::unique_ptr<ClassInfo>> classes_;
    std::unordered_map<std::string, ClassInfo*> byName_;
    std::unordered_map<std::type_index, ClassInfo*> byType_;
};

template <class T>
template <class B>
requires std::is_base_of_v<B, T> ClassBuilder<T>
&ClassBuilder<T>::inherits() {
    const ClassInfo* base = ClassRegistry::global().find(typeid(B));
    if (!base) throw std::logic_error("describe the base class before " + info_.name);
    for (auto& f : base->fields)
        info_.fields.push_back(f);
    for (auto& o : base->operations)
        info_.operations.push_back(o);
    for (auto& r : base->routines)
        info_.routines.push_back(r);
    for (auto& r : base->routineNames)
        info_.routineNames.push_back(r);
    info_.sizesPicture = info_.sizesPicture || base->sizesPicture;
    return *this;
}

} // namespace platform
