// The game's shipped scenes as a player sees them, drawn on the GL screen:
// each scene settled after its load, and the moments of play that draw
// through masks (the dough's rolling and its shape), reached by playing
// bench/scripts/dough_station.txt from start-up to the line "#frame NAME".
#pragma once

#include "app/game_setup.hpp"
#include "app/log_recorder.hpp"

#include <SDL.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace platform {
class Renderer;
}

namespace bench {

struct ShippedFrame {
    std::string name;
    int scene = -1;   // settled after a load of this build index; -1: played to `mark`
    std::string mark; // the "#frame" line of the dough station's script
};

// Every scene of the build list, then the played moments.
const std::vector<ShippedFrame>& shippedFrames();
// How many of them are the build list's scenes (they come first).
int shippedScenes();

class ShippedGame {
public:
    static constexpr float kFrame = 1.0f / 60;
    // The game with its start-up scene loaded and one frame run, drawing on `gl`.
    explicit ShippedGame(SDL_Renderer* gl);
    ~ShippedGame();

    // Brings the game to the frame; false with `error` set when it cannot.
    bool reach(const ShippedFrame& frame);
    // Replaces the scene now and runs `frames` frames (undrawn).
    void loadNow(int buildIndex, int frames = 30);
    void step(bool draw) { game_->engine().step(kFrame, draw); }

    platform::app::Game& game() { return *game_; }
    platform::Engine& engine() { return game_->engine(); }
    platform::Renderer& renderer() { return *game_->renderer(); }
    std::string error;

private:
    platform::app::LogRecorder log_; // before the game, so its start-up lines count
    std::ostringstream printed_;
    std::unique_ptr<platform::app::Game> game_;
};

} // namespace bench
