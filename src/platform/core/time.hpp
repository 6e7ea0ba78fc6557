// The engine clock: game time (scaled), unscaled time, the fixed physics
// step and the time scale. When headless the clock is virtual, so scripted
// runs repeat exactly.
#pragma once

#include <cstdint>

namespace platform {

class Time {
public:
    // Frame time in game seconds; inside a physics step, the step length.
    float delta() const { return inPhysicsStep_ ? fixedDelta_ : delta_; }
    float unscaledDelta() const { return unscaledDelta_; }
    float fixedDelta() const { return fixedDelta_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    void setFixedDelta(float s) { fixedDelta_ = s > 0 ? s : fixedDelta_; }

    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    std::uint64_t frameCount() const { return frame_; }
    std::uint64_t physicsStepCount() const { return steps_; }

    // Milliseconds of the engine clock, for "seeded from the clock" draws.
    std::uint64_t clockSeed() const { return static_cast<std::uint64_t>(unscaledTime_ * 1000.0) + frame_; }

private:
    friend class Engine;
    float delta_ = 0, unscaledDelta_ = 0, fixedDelta_ = 0.02f, timeScale_ = 1;
    double time_ = 0, unscaledTime_ = 0;
    std::uint64_t frame_ = 0, steps_ = 0;
    bool inPhysicsStep_ = false;
};

} // namespace platform
