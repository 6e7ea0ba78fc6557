#include "platform/core/event.hpp"

#include "platform/base/log.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene_object.hpp"

#include <algorithm>

namespace platform {
namespace {

std::string describeCall(const EventBinding& b) {
    return b.component + "." + (b.operation.empty() ? b.routine : b.operation);
}

void callBinding(const EventBinding& b) {
    SceneObject* target = b.targetRef.get();
    if (!target || target->destroyed()) {
        Log::warning("event: the target '" + b.target + "' of " + describeCall(b) + " is gone; skipped");
        return;
    }
    Component* c = target->getByTypeName(b.component);
    const ClassInfo* info = ClassRegistry::global().find(b.component);
    if (!c || !info) {
        Log::warning("event: " + target->path() + " has no " + b.component + "; " + describeCall(b) +
                     " skipped");
        return;
    }
    const Value* arg = b.argument ? &*b.argument : nullptr;
    if (!b.operation.empty()) {
        const OperationInfo* op = info->operation(b.operation);
        if (!op) {
            Log::warning("event: " + b.component + " has no operation '" + b.operation + "'");
            return;
        }
        Engine::guarded(*c, op->name.c_str(), [&] { op->call(*c, arg); });
        return;
    }
    auto* behaviour = dynamic_cast<Behaviour*>(c);
    if (!behaviour) {
        Log::warning("event: " + b.component + " on " + target->path() + " is not a behaviour; routine '" +
                     b.routine + "' not started");
        return;
    }
    // startRoutine logs an unknown name or a bad argument itself.
    Engine::guarded(*c, b.routine.c_str(), [&] {
        if (arg)
            behaviour->startRoutine(b.routine, *arg);
        else
            behaviour->startRoutine(b.routine);
    });
}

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
    for (auto& [key, value] : j.items())
        if (key != "target" && key != "component" && key != "operation" && key != "routine" &&
            key != "argument")
            throw FieldError(at + "unknown key '" + key + "'");
    EventBinding b;
    b.target = stringKey(j, "target", index);
    b.component = stringKey(j, "component", index);
    b.operation = stringKey(j, "operation", index);
    b.routine = stringKey(j, "routine", index);
    if (auto it = j.find("argument"); it != j.end()) b.argument = *it;
    if (b.target.empty()) throw FieldError(at + "needs a 'target' object path");
    if (b.component.empty()) throw FieldError(at + "needs a 'component' type name");
    if (b.operation.empty() == b.routine.empty())
        throw FieldError(at + "names exactly one 'operation' or 'routine'");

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

Event::ListenerId Event::addListener(std::function<void()> fn) {
    ListenerId id = nextId_++;
    listeners_.emplace_back(id, std::move(fn));
    return id;
}

void Event::removeListener(ListenerId id) {
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(), [id](auto& l) { return l.first == id; }),
        listeners_.end());
}

void Event::invoke() {
    // Snapshots: a callee may change this event, or free its owner.
    auto calls = bindings;
    auto listeners = listeners_;
    for (auto& b : calls)
        callBinding(b);
    for (auto& [id, fn] : listeners) {
        try {
            if (fn) fn();
        } catch (const std::exception& e) {
            Log::warning("event listener " + std::to_string(id) + " failed: " + e.what());
        }
    }
}

void FieldCodec<Event>::read(const Value& j, Event& out, LoadContext& ctx) {
    out.bindings.clear();
    if (j.is_null()) return;
    if (!j.is_array()) throw FieldError("an event is a list of bindings");
    for (std::size_t i = 0; i < j.size(); ++i)
        out.bindings.push_back(readBinding(j[i], i));
    // The bindings list is complete now, so its elements stay where they are.
    for (std::size_t i = 0; i < out.bindings.size(); ++i) {
        ctx.defer([&binding = out.bindings[i], i, &ctx] {
            const std::string at = "binding " + std::to_string(i) + ": ";
            SceneObject* o = nullptr;
            try {
                o = ctx.resolvePath(binding.target);
            } catch (const FieldError& e) {
                throw FieldError(at + e.what());
            }
            Component* c = o->getByTypeName(binding.component);
            if (!c) throw FieldError(at + "object '" + binding.target + "' has no " + binding.component);
            if (!binding.routine.empty() && !dynamic_cast<Behaviour*>(c))
                throw FieldError(at + binding.component + " is not a behaviour, so it runs no routines");
            binding.targetRef = Ref<SceneObject>(o);
        });
    }
}

Value FieldCodec<Event>::write(const Event& v) {
    Value list = Value::array();
    for (auto& b : v.bindings) {
        Value j = Value::object();
        SceneObject* t = b.targetRef.get();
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
    for (auto& b : to.bindings)
        b.targetRef = Ref<SceneObject>(remap(b.targetRef.get()));
}

} // namespace platform
