// Reads one key-framed track of a state. Component fields are checked
// against the class descriptions, and each key's value is tried on a
// scratch component of that class, so a wrong value stops loading instead
// of failing every frame. The value the field keeps is what the track
// stores: "#ff000080" and [1, 0, 0, 0.5] animate a colour alike.
#pragma once

#include "platform/anim/animation_controller.hpp"

#include <string>

namespace platform {

class Engine;

// Throws FieldError naming the key or the part that is wrong.
Track readTrack(const Value& j, float clipLength, const std::string& file, Engine* engine);

} // namespace platform
