/*
 * Does the arithmetic of play time for a state, without keeping anything itself. The time from
 * advancePlayTime is the one the other functions turn into a clip time, a played fraction or the
 * events crossed since the step before.
 */
#include "platform/anim/clip_timing.hpp"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// A tiny looping clip and a long stall would otherwise fire thousands of
// events in one frame; the last passes are the ones that matter.
constexpr double kMaxLoopsPerStep = 64;

} // namespace

double advancePlayTime(const AnimationState& s, double time, double delta) {
    double t = time + std::max(0.0, delta);
    return s.loop ? t : std::min(t, static_cast<double>(s.length));
}

float clipTime(const AnimationState& s, double time) {
    if (!s.loop) return static_cast<float>(std::min(time, static_cast<double>(s.length)));
    return static_cast<float>(std::fmod(time, static_cast<double>(s.length)));
}

float playedFraction(const AnimationState& s, double time) {
    if (s.length <= 0) return 1;
    double f = time / s.length;
    return static_cast<float>(s.loop ? f : std::min(f, 1.0));
}

void crossedEvents(const AnimationState& s, double from, double to, bool includeFrom,
                   std::vector<const AnimationEvent*>& out) {
    if (s.events.empty() || to < from) return;
    // Both ends shift by the same slack, so steps that follow on neither miss nor repeat an event:
    // one at 0.500005 fires in the step to 0.5 and is left out of the step from 0.5.
    double lo = includeFrom ? from - kTimeSlack : from + kTimeSlack;
    double hi = to + kTimeSlack;
    auto inside = [&](double t) { return (includeFrom ? t >= lo : t > lo) && t <= hi; };
    if (!s.loop) {
        for (auto& e : s.events)
            if (inside(e.time)) out.push_back(&e);
        return;
    }
    double length = s.length;
    // Starts one pass early, because an event at the clip's end falls on the next pass's start.
    double first = std::max(0.0, std::floor(lo / length) - 1);
    double last = std::floor(hi / length);
    first = std::max(first, last - kMaxLoopsPerStep);
    for (double k = first; k <= last; ++k)
        for (auto& e : s.events)
            if (inside(k * length + e.time)) out.push_back(&e);
}

} // namespace platform
