// A body makes its object's colliders, and those of its descendants that
// have no nearer body, take part in contacts. There are no dynamics here
// (no gravity, velocity or solving): the game only uses trigger contacts,
// so a body is a switch and a handle for turning its object.
//
// Switched off (`simulated` false, the component disabled or its object
// inactive), a body's colliders have no contacts at all, trigger or not,
// and the ones they had end at the next physics step.
#pragma once

#include "platform/core/class_info.hpp"
#include "platform/core/component.hpp"

namespace platform {

class Body : public Component {
  public:
    bool simulated = true;
    // Kept for data and game code; with no dynamics they change nothing.
    bool kinematic = false;
    bool freezeRotation = false;

    // World rotation of the object, degrees about z.
    float rotation() const;
    void setRotation(float worldDegrees);

    // Switched on: active, enabled and simulated.
    bool takesPart() const { return simulated && isActiveAndEnabled(); }

    static void describe(ClassBuilder<Body>& c);
};

} // namespace platform
