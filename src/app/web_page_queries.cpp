// What the page's tests ask the running game, from the browser: where a
// control is (a target written as a script writes it, see target.hpp), so a
// real touch can go there, where the host screen's buttons are when one is
// up (an interstitial a child closes), which scene is open, and what the
// headless runner's `print` shows. Read-only: the game itself is played only
// through the browser's events.
#include "app/game_setup.hpp"
#include "app/game_state.hpp"
#include "app/log_recorder.hpp"
#include "app/overlay_layout.hpp"
#include "app/script_runner.hpp"
#include "app/target_resolver.hpp"
#include "app/web_page_queries.hpp"
#include "platform/host/simulated_host.hpp"
#include "platform/view/screen.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <exception>
#include <sstream>
#include <string>

namespace platform::app {
namespace {

Game* queried = nullptr;

std::string& answer() {
    static std::string text;
    return text;
}

} // namespace

void answerPageQueries(Game* game) { queried = game; }

} // namespace platform::app

using platform::app::answer;

// "x y" in CSS pixels of the page, or "error: why".
extern "C" EMSCRIPTEN_KEEPALIVE const char* pizza_where(const char* text) {
    using namespace platform::app;
    if (!queried) return (answer() = "error: the game has not started").c_str();
    ParsedTarget parsed = parseTarget(text);
    if (!parsed.target) return (answer() = "error: " + parsed.error).c_str();
    platform::Engine& engine = queried->engine();
    Resolution r;
    try {
        r = resolveTarget(engine, *parsed.target, [&engine] { return gameState(engine); });
    } catch (const std::exception& e) {
        return (answer() = std::string("error: ") + e.what()).c_str();
    }
    if (!r.target || !r.target->screen) return (answer() = "error: " + (r.error.empty() ? "not on screen" : r.error)).c_str();
    const double ratio = emscripten_get_device_pixel_ratio();
    char out[64];
    std::snprintf(out, sizeof out, "%.1f %.1f", r.target->screen->x / ratio, r.target->screen->y / ratio);
    return (answer() = out).c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* pizza_scene() {
    using namespace platform::app;
    return (answer() = queried ? queried->engine().activeSceneName() : std::string()).c_str();
}

// The game's clock in seconds, so a test waits in the game's time however
// fast the browser draws.
extern "C" EMSCRIPTEN_KEEPALIVE double pizza_time() {
    return platform::app::queried ? platform::app::queried->engine().time().unscaledTime() : -1;
}

// The centre of the host screen's button for choice `index` ("x y" in CSS
// pixels), its text after a tab; empty when no host screen is up.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pizza_host_choice(int index) {
    using namespace platform::app;
    answer().clear();
    if (!queried || !queried->simulatedHost()) return answer().c_str();
    auto screen = queried->simulatedHost()->screen();
    if (!screen || index < 0 || static_cast<std::size_t>(index) >= screen->choices.size()) return answer().c_str();
    const platform::Screen& s = platform::screenOf(queried->engine());
    const platform::Rect b = layoutScreenPanel(s.width, s.height, screen->choices.size()).buttons[static_cast<std::size_t>(index)];
    const double ratio = emscripten_get_device_pixel_ratio();
    char out[64];
    std::snprintf(out, sizeof out, "%.1f %.1f\t", (b.x + b.w / 2) / ratio, (b.y + b.h / 2) / ratio);
    return (answer() = out + screen->choices[static_cast<std::size_t>(index)]).c_str();
}

// What `print WHAT` shows in the headless runner (WHAT: a target, "tree
// [TARGET]" or "state"): its JSON lines, or "error: why". The runner's own
// printing answers; any other command is refused, so nothing is played here.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pizza_print(const char* what) {
    using namespace platform::app;
    if (!queried) return (answer() = "error: the game has not started").c_str();
    ParsedLine parsed = parseScriptLine(std::string("print ") + what, 1);
    if (parsed.error) return (answer() = "error: " + parsed.error->message).c_str();
    if (!parsed.line) return (answer() = "error: nothing to print").c_str();
    const Command& c = parsed.line->command;
    if (!std::holds_alternative<cmd::PrintTarget>(c) && !std::holds_alternative<cmd::PrintTree>(c) &&
        !std::holds_alternative<cmd::PrintState>(c))
        return (answer() = "error: only print lines are answered").c_str();
    std::ostringstream out;
    LogRecorder log;
    ScriptRunner runner(*queried, log, out, 60);
    if (auto failed = runner.runOne(*parsed.line)) return (answer() = "error: " + failed->message).c_str();
    return (answer() = out.str()).c_str();
}
