// The program without a window: runs a script (see script_runner.hpp), or
// --seconds of game time, or draws one frame (--first-frame), on a fixed
// frame step of 1/fps on the engine's virtual clock. Returns the exit code:
// 0 done, 1 a script line failed, 3 the game could not start.
#pragma once

#include "app/app_options.hpp"

namespace platform::app {

int runHeadless(const AppOptions& options);

} // namespace platform::app
