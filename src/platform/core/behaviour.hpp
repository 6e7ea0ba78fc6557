// The base of the game's behaviours: a component that can run routines
// (directly or by their described name, with an argument where the routine
// takes one) and schedule delayed calls of its operations by name.
#pragma once

#include "platform/base/value.hpp"
#include "platform/core/component.hpp"
#include "platform/core/routine_scheduler.hpp"

#include <string>
#include <string_view>

namespace platform {

class Behaviour : public Component {
public:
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
