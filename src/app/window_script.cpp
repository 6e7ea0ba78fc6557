#include "app/window_script.hpp"

#include "app/frame_times.hpp"
#include "app/game_setup.hpp"
#include "app/script_runner.hpp"
#include "platform/host/simulated_host.hpp"

#include <SDL.h>

#include <cstdio>
#include <iostream>

namespace platform::app {

int playScriptInWindow(Game& game, const Script& script, LogRecorder& log, int fps, FrameTimes* times) {
    ScriptRunner runner(game, log, std::cout, fps);
    runner.setFrame([&](float dt, bool) {
        // The window's own events are drained; the script is the finger.
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        if (auto* host = game.simulatedHost()) host->update(dt);
        stepTimed(game, dt, true, times);
    });
    if (auto failed = runner.run(script)) {
        std::fprintf(stderr, "%s\n", formatScriptError(script.file, *failed).c_str());
        return 1;
    }
    return 0;
}

} // namespace platform::app
