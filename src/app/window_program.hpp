// The program in a window: a portrait, resizable SDL window, drawn every
// frame on real (clamped) frame time, with the simulated host's stand-ins
// over the game. Returns the exit code: 0 closed, 3 could not start (no
// display among the reasons, see window_program.cpp).
#pragma once

#include "app/app_options.hpp"

namespace platform::app {

int runWindow(const AppOptions& options);

} // namespace platform::app
