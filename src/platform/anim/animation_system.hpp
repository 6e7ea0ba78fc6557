// Advances every active, enabled Animator once a frame, after the per-frame
// calls and routines (step 4 of the frame), by the frame's game time.
#pragma once

#include "platform/core/engine_system.hpp"

namespace platform {

class AnimationSystem : public EngineSystem {
  public:
    void afterUpdate(Engine& engine) override;
};

} // namespace platform
