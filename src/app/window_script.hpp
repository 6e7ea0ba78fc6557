// A script played in the window: each frame steps the script's fixed time
// and is drawn and presented on the window's renderer, as a player would
// see it; the runner's input stands in for the mouse.
#pragma once

#include "app/script.hpp"

namespace platform::app {

class Game;
class LogRecorder;
class FrameTimes;

// 0 when every line passed, 1 when one failed (stderr names it).
int playScriptInWindow(Game& game, const Script& script, LogRecorder& log, int fps, FrameTimes* times);

} // namespace platform::app
