/*
 * Times one engine step and writes it as a line of space-separated columns. stepTimed measures the
 * whole step, takes the drawing and presenting shares from the renderer and counts the rest as
 * logic; add then reads the resident memory and writes the line in the header's column order.
 */
#include "app/frame_times.hpp"

#include "app/game_setup.hpp"
#include "platform/render/picture_library.hpp"
#include "platform/render/renderer.hpp"

#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace platform::app {
namespace {

// A "Name:   123 kB" line of /proc/self/status.
std::size_t statusKilobytes(const char* name) {
    std::ifstream in("/proc/self/status");
    std::string key;
    std::size_t kb = 0;
    // The key is read with its colon, so callers pass "VmRSS:"; the rest of any other line is
    // skipped. A file that cannot be opened ends the loop at once, giving 0.
    while (in >> key) {
        if (key == name) {
            in >> kb;
            return kb;
        }
        in.ignore(1 << 12, '\n');
    }
    return 0;
}

} // namespace

std::size_t residentKilobytes() {
    return statusKilobytes("VmRSS:");
}

std::size_t peakResidentKilobytes() {
    return statusKilobytes("VmHWM:");
}

FrameTimes::FrameTimes(const std::string& path) : out_(path) {
    if (!out_) throw std::runtime_error("cannot write the frame times to " + path);
    out_ << "frame logic_ms draw_ms present_ms rss_kb pictures_kb scene draws filled_kpx targets "
            "uploaded_kb waiting_kb\n";
}

void stepTimed(Game& game, float dt, bool draw, FrameTimes* times) {
    if (!times) {
        game.engine().step(dt, draw);
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    game.engine().step(dt, draw);
    const double total =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    Renderer::FrameCost cost;
    // On a frame not drawn, the cost stays as constructed instead of repeating the last drawn
    // frame's.
    if (draw && game.renderer()) cost = game.renderer()->lastFrameCost();
    const double drawMs = cost.drawSeconds * 1000, presentMs = cost.presentSeconds * 1000;
    const auto* pictures = game.engine().service<PictureLibrary>();
    const std::size_t picturesKb = pictures ? pictures->usage().gpuBytes >> 10 : 0;
    // A step of 16 ms with 3 drawing and 8 presenting leaves 5 ms of logic.
    times->add({total - drawMs - presentMs, drawMs, presentMs, picturesKb, game.engine().activeSceneName(),
                cost.draws, cost.filledPixels, cost.targetSwitches, cost.uploadedBytes,
                game.renderer() ? game.renderer()->texturesWaitingBytes() : 0});
}

void FrameTimes::add(const Line& l) {
    char head[160], tail[128];
    std::snprintf(head, sizeof head, "%zu %.3f %.3f %.3f %zu %zu ", ++frame_, l.logicMs, l.drawMs,
                  l.presentMs, residentKilobytes(), l.picturesKb);
    std::snprintf(tail, sizeof tail, " %d %lld %d %zu %zu", l.draws, l.filledPixels / 1000, l.targetSwitches,
                  l.uploadedBytes >> 10, l.waitingBytes >> 10);
    // The name goes straight to the stream, so the buffers need not fit it; the dash keeps the
    // column filled when no name is set.
    out_ << head << (l.scene.empty() ? "-" : l.scene) << tail << '\n';
}

} // namespace platform::app
