// The base of the game's behaviours: a component that can run routines and
// schedule delayed calls of its operations by name.
//
// Code starts a routine one way, by its member function and arguments:
//   hint->startRoutine(&IngridientTutorial::waitFor7sec);
//   startRoutine(&Rate::ActivateStars, number);
// It runs under the name its class description gives it (`routine` or
// `named`), so stopRoutine("waitFor7sec") and isRunning find it. Data (event
// bindings) and the runner start described routines by their text name.
#pragma once

#include "platform/base/value.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/component.hpp"
#include "platform/core/routine_scheduler.hpp"

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace platform {

class Behaviour : public Component {
public:
    template <class C, class... P, class... A>
    requires std::is_base_of_v<Behaviour, C> RoutineId startRoutine(Routine (C::*fn)(P...), A&&... args) {
        C* self = dynamic_cast<C*>(this);
        if (!self) return 0;
        const ClassInfo* info = ClassRegistry::global().of(*this);
        std::string name(info ? info->nameOf(fn) : std::string_view{});
        return startRoutine((self->*fn)(std::forward<A>(args)...), std::move(name));
    }
    RoutineId startRoutine(Routine routine, std::string name = {});
    // By the name in the class description; logs and returns 0 if unknown.
    RoutineId startRoutine(std::string_view name);
    RoutineId startRoutine(std::string_view name, const Value& argument);
    void stopRoutine(std::string_view name);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    bool isRunning(std::string_view name) const;

    // Calls the described operation `name` after `delay` seconds of game time.
    void invoke(std::string name, float delay);
    void cancelInvoke(std::string_view name = {});
    bool isInvoking(std::string_view name) const;

private:
    RoutineId startDescribed(std::string_view name, const Value* argument);
    Routine delayedCall(std::string name, float delay);
};

} // namespace platform
