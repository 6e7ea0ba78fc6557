// Each frame's cost as a window run draws it, one line a frame, for the
// benchmarks: the engine's logic, drawing and presenting in milliseconds,
// the process's resident memory then, what the pictures held take (their
// GPU size) and the scene that is open; then what the drawing asked of the
// GPU (see Renderer::FrameCost): draws, the thousands of pixels filled,
// target changes and the kilobytes of pictures sent.
#pragma once

#include <cstddef>
#include <fstream>
#include <string>

namespace platform::app {

class FrameTimes {
public:
    // Throws std::runtime_error when the file cannot be written.
    explicit FrameTimes(const std::string& path);
    struct Line {
        double logicMs = 0, drawMs = 0, presentMs = 0;
        std::size_t picturesKb = 0;
        std::string scene;
        int draws = 0;
        long long filledPixels = 0;
        int targetSwitches = 0;
        std::size_t uploadedBytes = 0;
        std::size_t waitingBytes = 0; // GPU textures let go, waiting to be taken again
    };
    void add(const Line& line);

private:
    std::ofstream out_;
    std::size_t frame_ = 0;
};

class Game;

// Steps the game one frame; with `times`, writes down what it took.
void stepTimed(Game& game, float dt, bool draw, FrameTimes* times);

// The process's resident memory now, and at its peak, in kilobytes; 0
// where the system does not tell.
std::size_t residentKilobytes();
std::size_t peakResidentKilobytes();

} // namespace platform::app
