#include "kit/effects/wiggle.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/field_codec.hpp"
#include "platform/core/scene_object.hpp"

#include <cmath>

namespace game {

void Wiggle::play() {
    if (shaking()) {
        stopRoutine("shake");
        object().localRotation = rest_;
    }
    rest_ = object().localRotation;
    ++wiggles;
    startRoutine(&Wiggle::shake);
}

// Three swings that die away, so it reads as "no" rather than as a nudge.
platform::Routine Wiggle::shake() {
    constexpr float kSwings = 3;
    constexpr float kPi = 3.14159265f;
    float t = 0;
    while (t < seconds) {
        const float k = t / seconds;
        object().localRotation = rest_ + degrees * (1 - k) * std::sin(k * kSwings * 2 * kPi);
        co_await platform::nextFrame();
        t += engine().time().delta();
    }
    object().localRotation = rest_;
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
