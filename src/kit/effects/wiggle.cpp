#include "kit/effects/wiggle.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/field_codec.hpp"
#include "platform/core/scene_object.hpp"

#include <cmath>

namespace game {

void Wiggle::play() {
    settle();
    ++wiggles;
    startRoutine(&Wiggle::shake);
}

// The shake is an offset on top of whatever turns the object meanwhile (an
// oven button turned on its start), taken off again at the end.
void Wiggle::settle() {
    if (shaking()) stopRoutine("shake");
    object().localRotation -= applied_;
    applied_ = 0;
}

// Three swings that die away, so it reads as "no" rather than as a nudge.
platform::Routine Wiggle::shake() {
    constexpr float kSwings = 3;
    constexpr float kPi = 3.14159265f;
    float t = 0;
    while (t < seconds) {
        const float k = t / seconds;
        const float offset = degrees * (1 - k) * std::sin(k * kSwings * 2 * kPi);
        object().localRotation += offset - applied_;
        applied_ = offset;
        co_await platform::nextFrame();
        t += engine().time().delta();
    }
    object().localRotation -= applied_;
    applied_ = 0;
}

void Wiggle::onDisable() {
    settle();
}

void Wiggle::describe(platform::ClassBuilder<Wiggle>& c) {
    c.field("degrees", &Wiggle::degrees, platform::bounds::kAngle)
        .field("seconds", &Wiggle::seconds, platform::bounds::kSeconds)
        .field("wiggles", &Wiggle::wiggles)
        .op("Play", &Wiggle::play)
        .named("shake", &Wiggle::shake);
    c.shown("shaking", [](const Wiggle& w) { return w.shaking(); });
}

} // namespace game
