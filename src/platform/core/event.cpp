/*
 * Reads, writes, copies and invokes events, whose bindings name a target object, a component type
 * and one operation or routine. Reading happens in two stages: readBinding checks the text against
 * the class registry at once, and a deferred callback then finds the target object and caches the
 * call in the binding. Invoking uses that cache and resolves again only if the component has gone
 * or the target differs. Malformed data throws FieldError while loading, whereas a call that
 * cannot be made later is logged and skipped.
 */
#include "platform/core/event.hpp"

#include "platform/base/log.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene_object.hpp"

#include <optional>
#include <string>

namespace platform {
namespace {

std::string describeCall(const EventBinding& b) {
    return b.component + "." + (b.operation.empty() ? b.routine : b.operation);
}

// Finds what the binding names on `target`; the reason it cannot, if not.
std::optional<std::string> resolve(EventBinding& b, SceneObject& target) {
    // Cleared first and completed only on success, so after a failure the cache has no component
    // and the next call tries again.
    b.resolved = {};
    Component* c = target.getByTypeName(b.component);
    const ClassInfo* info = ClassRegistry::global().find(b.component);
    if (!c || !info) return target.path() + " has no " + b.component;
    if (!b.operation.empty()) {
        const OperationInfo* op = info->operation(b.operation);
        if (!op) return b.component + " has no operation '" + b.operation + "'";
        b.resolved.operation = op;
    } else {
        const RoutineInfo* r = info->routine(b.routine);
        if (!r) return "no routine '" + b.routine + "' on " + b.component;
        // This check is what permits the plain static_cast to Behaviour in callBinding.
        if (!dynamic_cast<Behaviour*>(c)) return b.component + " is not a behaviour, so it runs no routines";
        b.resolved.routine = r;
    }
    b.resolved.target = &target;
    b.resolved.component = Ref<Component>(c);
    return std::nullopt;
}

// One captured reference keeps the guarded call inside std::function's
// small buffer: no allocation per call.
struct OperationCall {
    // Plain pointers suffice, as the struct lives on the stack for the length of one call.
    const OperationInfo* op;
    Component* component;
    const Value* argument;
};

void callBinding(EventBinding& b) {
    SceneObject* target = b.targetRef.get();
    if (!target || target->destroyed()) {
        Log::warning("event: the target '" + b.target + "' of " + describeCall(b) + " is gone; skipped");
        return;
    }
    Component* c = b.resolved.component.get();
    // The cache holds while the target is the same and the component is alive. If the component
    // was removed and another of its type added, resolve finds the new one by name.
    if (b.resolved.target != target || !c) {
        if (auto why = resolve(b, *target)) {
            Log::warning("event: " + *why + "; " + describeCall(b) + " skipped");
            return;
        }
        c = b.resolved.component.get();
    }
    // Null stands for no argument; otherwise it points into the binding and is not a copy.
    const Value* arg = b.argument ? &*b.argument : nullptr;
    if (const OperationInfo* op = b.resolved.operation) {
        OperationCall call{op, c, arg};
        Engine::guarded(*c, op->name.c_str(), [&call] { call.op->call(*call.component, call.argument); });
        return;
    }
    const RoutineInfo* r = b.resolved.routine;
    auto* behaviour = static_cast<Behaviour*>(c);
    // The routine is created inside the guard too, so an exception from make is logged like one
    // from the start itself.
    Engine::guarded(*c, r->name.c_str(), [&] { behaviour->startRoutine(r->make(*c, arg), r->name); });
}

// A missing key and an empty string both give an empty result, so readBinding needs one test for
// the two; a value of another type throws.
std::string stringKey(const Value& j, const char* key, std::size_t index) {
    auto it = j.find(key);
    if (it == j.end()) return {};
    if (!it->is_string())
        throw FieldError("binding " + std::to_string(index) + ": '" + key + "' must be a string");
    return it->get<std::string>();
}

EventBinding readBinding(const Value& j, std::size_t index) {
    const std::string at = "binding " + std::to_string(index) + ": ";
    if (!j.is_object()) throw FieldError(at + "a binding is an object");
    // Unknown keys are refused, so a misspelled "argumnet" is reported and not silently ignored.
    for (auto& [key, value] : j.items())
        if (key != "target" && key != "component" && key != "operation" && key != "routine" &&
            key != "argument")
            throw FieldError(at + "unknown key '" + key + "'");
    EventBinding b;
    b.target = stringKey(j, "target", index);
    b.component = stringKey(j, "component", index);
    b.operation = stringKey(j, "operation", index);
    b.routine = stringKey(j, "routine", index);
    if (auto it = j.find("argument"); it != j.end()) {
        // An argument is a value for an operation; kept (and copied) whole.
        if (nestsDeeperThan(*it, 32)) throw FieldError(at + "'argument' nests deeper than 32 levels");
        b.argument = *it;
    }
    if (b.target.empty()) throw FieldError(at + "needs a 'target' object path");
    if (b.component.empty()) throw FieldError(at + "needs a 'component' type name");
    // The two tests are equal when both names are empty or both are given; either way there is not
    // exactly one.
    if (b.operation.empty() == b.routine.empty())
        throw FieldError(at + "names exactly one 'operation' or 'routine'");

    // Only the class description is consulted here. Whether the target really has such a component
    // is checked in the deferred part of read, when the object can be looked up.
    const ClassInfo* info = ClassRegistry::global().find(b.component);
    if (!info) throw FieldError(at + "unknown component type '" + b.component + "'");
    bool takesArgument = false;
    if (!b.operation.empty()) {
        const OperationInfo* op = info->operation(b.operation);
        if (!op) throw FieldError(at + "unknown operation '" + b.operation + "' on " + b.component);
        takesArgument = op->takesArgument;
    } else {
        const RoutineInfo* r = info->routine(b.routine);
        if (!r) throw FieldError(at + "unknown routine '" + b.routine + "' on " + b.component);
        takesArgument = r->takesArgument;
    }
    if (takesArgument && !b.argument) throw FieldError(at + describeCall(b) + " needs an 'argument'");
    if (!takesArgument && b.argument) throw FieldError(at + describeCall(b) + " takes no argument");
    return b;
}

} // namespace

Event::ListenerId Event::addListener(Component& owner, std::function<void()> fn) {
    return listeners_.add(owner, std::move(fn));
}

void Event::invoke() {
    // The scope tells afterwards whether a callee has freed this event. Once gone() is true, no
    // member may be touched, so invoke returns at once and the remaining bindings and the
    // listeners are not called.
    CallGuard::Scope scope(guard_);
    // By index: a callee may change the bindings or free this event.
    const std::size_t n = bindings.size();
    // Bindings run in list order and before the listeners added in code. Those appended during the
    // call wait for the next invoke, and the size check covers a list that shrinks.
    for (std::size_t i = 0; i < n && i < bindings.size(); ++i) {
        callBinding(bindings[i]);
        if (scope.gone()) return;
    }
    listeners_.call();
}

void FieldCodec<Event>::read(const Value& j, Event& out, LoadContext& ctx) {
    out.bindings.clear();
    // Null reads as an event without bindings; the old ones are already cleared.
    if (j.is_null()) return;
    if (!j.is_array()) throw FieldError("an event is a list of bindings");
    for (std::size_t i = 0; i < j.size(); ++i)
        out.bindings.push_back(readBinding(j[i], i));
    // The bindings list is complete now, so its elements stay where they are.
    for (std::size_t i = 0; i < out.bindings.size(); ++i) {
        // The lookup is put off because the path may name an object that has not been read yet.
        // The callback holds a reference to the list element, so the event must not move and its
        // list must not change until it has run.
        ctx.defer([&binding = out.bindings[i], i, &ctx] {
            const std::string at = "binding " + std::to_string(i) + ": ";
            SceneObject* o = nullptr;
            try {
                o = ctx.resolvePath(binding.target);
            } catch (const FieldError& e) {
                // Adds the binding's position to the message, since resolvePath knows only the
                // path.
                throw FieldError(at + e.what());
            }
            if (!o->getByTypeName(binding.component))
                throw FieldError(at + "object '" + binding.target + "' has no " + binding.component);
            if (auto why = resolve(binding, *o)) throw FieldError(at + *why);
            // Set last, after every check has passed; callBinding starts from this reference.
            binding.targetRef = Ref<SceneObject>(o);
        });
    }
}

Value FieldCodec<Event>::write(const Event& v) {
    Value list = Value::array();
    for (auto& b : v.bindings) {
        Value j = Value::object();
        SceneObject* t = b.targetRef.get();
        // A live target is written with its present path, so renaming or moving it is followed;
        // without one the original text is kept.
        j["target"] = t ? t->path() : b.target;
        j["component"] = b.component;
        if (!b.operation.empty())
            j["operation"] = b.operation;
        else
            j["routine"] = b.routine;
        if (b.argument) j["argument"] = *b.argument;
        list.push_back(std::move(j));
    }
    return list;
}

void FieldCodec<Event>::copy(const Event& from, Event& to, const Remap& remap) {
    to.bindings = from.bindings;
    for (auto& b : to.bindings) {
        // The copied binding still refers to the original's target, so it is passed through remap
        // to lead to the counterpart in the new tree.
        b.targetRef = Ref<SceneObject>(remap(b.targetRef.get()));
        // The call stays; its component moves into the copy with the target.
        b.resolved.target = b.targetRef.get();
        // The operation or routine pointer describes the class, not an instance, and needs no
        // change. Target and component have to move together, otherwise the copy would call into
        // the original's component.
        b.resolved.component = Ref<Component>(remap(b.resolved.component.get()));
    }
}

} // namespace platform
