/*
 * Runs a behaviour's routines through the engine's scheduler and builds delayed operation calls on
 * top of them. Starts by text name look up the class description, make the routine and pass it to
 * the overload that takes a Routine, which refuses unless the object has an engine and is in play.
 * A delayed call is itself a routine under a prefixed name, so cancelling and asking about it
 * reuse the lookup by name. Without an engine, stopping does nothing and queries answer false.
 */
#include "platform/core/behaviour.hpp"

#include "platform/base/log.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/engine.hpp"

namespace platform {

RoutineId Behaviour::startRoutine(Routine routine, std::string name) {
    Engine* e = object().engine();
    if (!e || !object().inPlay()) {
        Log::warning("routine '" + name + "' not started: " + object().path() + " is not active");
        return 0;
    }
    return e->routines().start(*this, std::move(routine), std::move(name), e->time());
}

RoutineId Behaviour::startRoutine(std::string_view name) {
    return startDescribed(name, nullptr);
}

RoutineId Behaviour::startRoutine(std::string_view name, const Value& argument) {
    return startDescribed(name, &argument);
}

RoutineId Behaviour::startDescribed(std::string_view name, const Value* argument) {
    const ClassInfo* info = ClassRegistry::global().of(*this);
    const RoutineInfo* r = info ? info->routine(name) : nullptr;
    if (!r) {
        Log::warning("no routine '" + std::string(name) + "' on " + std::string(typeName()));
        return 0;
    }
    // Making the routine decodes the argument, which throws when it does not fit; the caller then
    // gets a warning and 0.
    try {
        return startRoutine(r->make(*this, argument), std::string(name));
    } catch (const std::exception& ex) {
        Log::warning("routine '" + std::string(name) + "' not started: " + ex.what());
        return 0;
    }
}

void Behaviour::stopRoutine(std::string_view name) {
    if (auto* e = object().engine()) e->routines().stopNamed(*this, name);
}

void Behaviour::stopRoutine(RoutineId id) {
    if (auto* e = object().engine()) e->routines().stop(id);
}

void Behaviour::stopAllRoutines() {
    if (auto* e = object().engine()) e->routines().stopAll(*this);
}

bool Behaviour::isRunning(std::string_view name) const {
    auto* e = object().engine();
    return e && e->routines().isRunning(*this, name);
}

namespace {
// Keeps delayed calls apart from routines of the same name: stopRoutine("Mix") does not cancel
// invoke("Mix").
const std::string kInvokePrefix = "invoke:";
}

// The name is taken by value so that the coroutine owns it across the wait. The operation is
// looked up only after the delay, so an unknown name warns then, not when invoke is called.
Routine Behaviour::delayedCall(std::string name, float delay) {
    co_await seconds(delay);
    const ClassInfo* info = ClassRegistry::global().of(*this);
    const OperationInfo* op = info ? info->operation(name) : nullptr;
    if (!op) {
        Log::warning("no operation '" + name + "' on " + std::string(typeName()));
        co_return;
    }
    // With no argument given, an operation that takes one receives a default-constructed value.
    op->call(*this, nullptr);
}

void Behaviour::invoke(std::string name, float delay) {
    // Built before name is moved away in the next statement.
    std::string key = kInvokePrefix + name;
    startRoutine(delayedCall(std::move(name), delay), std::move(key));
}

void Behaviour::cancelInvoke(std::string_view name) {
    auto* e = object().engine();
    if (!e) return;
    if (!name.empty()) {
        e->routines().stopNamed(*this, kInvokePrefix + std::string(name));
        return;
    }
    // No name: every pending delayed call of this behaviour.
    const ClassInfo* info = ClassRegistry::global().of(*this);
    if (!info) return;
    for (auto& op : info->operations)
        e->routines().stopNamed(*this, kInvokePrefix + op.name);
}

bool Behaviour::isInvoking(std::string_view name) const {
    return isRunning(kInvokePrefix + std::string(name));
}

} // namespace platform
