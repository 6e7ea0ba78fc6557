// Time inside one state: how play time moves on (a loop keeps counting, a
// clip that does not loop holds its last frame), where in the clip that is,
// how much of it has played, and which events a step of play time crossed.
// Play time is kept in double seconds since the state was entered.
#pragma once

#include "platform/anim/animation_controller.hpp"

#include <vector>

namespace platform {

// Frame times summed in floats miss a key time by a hair; within this much,
// a time counts as reached.
constexpr double kTimeSlack = 1e-5;

double advancePlayTime(const AnimationState& s, double time, double delta);
float clipTime(const AnimationState& s, double time);
// Clips played: 0.5 halfway through the first pass, 2.5 halfway through a
// third loop. A clip of length 0 has always played whole.
float playedFraction(const AnimationState& s, double time);

// Events with play times in (from, to] (and exactly at `from` when
// includeFrom), in time order. An event at a loop's end fires once per loop,
// before the next loop's start event.
void crossedEvents(const AnimationState& s, double from, double to, bool includeFrom,
                   std::vector<const AnimationEvent*>& out);

} // namespace platform
