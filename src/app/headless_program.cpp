#include "app/headless_program.hpp"

#include "app/frame_times.hpp"
#include "app/game_setup.hpp"
#include "app/log_recorder.hpp"
#include "app/run_logging.hpp"
#include "app/script_parser.hpp"
#include "app/script_runner.hpp"
#include "app/script_session.hpp"
#include "platform/base/log.hpp"
#include "platform/host/url_opener.hpp"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>

namespace platform::app {
namespace {

// Without --prefs a headless run starts from an empty store in a file of
// its own, removed at the end, so every run of a script starts the same.
class TemporaryPrefs {
public:
    TemporaryPrefs() {
        std::error_code ec;
        auto base = std::filesystem::temp_directory_path(ec);
        if (ec) base = ".";
        std::random_device rd;
        for (int attempt = 0; attempt < 16 && dir_.empty(); ++attempt) {
            auto d = base / ("pizza-run-" + std::to_string(rd()));
            if (std::filesystem::create_directory(d, ec)) dir_ = d;
        }
    }
    ~TemporaryPrefs() {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    TemporaryPrefs(const TemporaryPrefs&) = delete;
    TemporaryPrefs& operator=(const TemporaryPrefs&) = delete;
    // Empty when no folder could be made: the store then stays in memory.
    std::string path() const { return dir_.empty() ? std::string() : (dir_ / "prefs.json").string(); }

private:
    std::filesystem::path dir_;
};

} // namespace

int runHeadless(const AppOptions& options) {
    // No window, no sound device, the software renderer: set unless the
    // caller chose otherwise.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    SDL_setenv("SDL_RENDER_DRIVER", "software", 0);

    // A bad line fails before anything runs.
    std::optional<Script> script;
    const bool session = options.script == std::string(kScriptFromInput);
    if (options.script && !session) {
        ParsedScript parsed = readScriptFile(*options.script);
        if (parsed.error) {
            std::fprintf(stderr, "%s\n", formatScriptError(*options.script, *parsed.error).c_str());
            return 1;
        }
        script = std::move(parsed.script);
    }
    if (!setUpLogging(options)) return 3;

    LogRecorder log; // before the game, so lines logged at start count
    // Nothing leaves the program: addresses the game opens are logged.
    UrlOpener previousOpener = setUrlOpener([](const std::string& url) {
        Log::line("open url: " + url);
        return true;
    });

    TemporaryPrefs temporaryPrefs;
    GameConfig config = gameConfigFor(options, RunMode::Headless);
    if (!options.prefsPath) config.prefsPath = temporaryPrefs.path();

    int code = 0;
    bool started = false; // what fails after this is a failure of play, not of start
    try {
        std::optional<FrameTimes> times;
        if (options.frameTimes) times.emplace(*options.frameTimes);
        Game game(config);
        game.start();
        started = true;
        const float dt = 1.0f / static_cast<float>(options.fps);
        if (session) {
            ScriptRunner runner(game, log, std::cout, options.fps);
            if (!runScriptSession(runner, std::cin, std::cout, std::cerr, "-")) code = 1;
        } else if (script) {
            ScriptRunner runner(game, log, std::cout, options.fps);
            if (times) runner.setFrame([&](float step, bool draw) { stepTimed(game, step, draw, &*times); });
            if (auto failed = runner.run(*script)) {
                std::fprintf(stderr, "%s\n", formatScriptError(script->file, *failed).c_str());
                code = 1;
            }
        } else if (options.firstFrame) {
            game.engine().step(dt, true);
            Log::line("first frame drawn");
        } else {
            const long frames = std::lround(static_cast<double>(options.headlessSeconds()) * options.fps);
            for (long i = 0; i < frames && !game.quitRequested(); ++i)
                game.engine().step(dt);
        }
    } catch (const std::exception& e) {
        if (started) {
            Log::warning(std::string("the game stopped during play: ") + e.what());
            code = 4;
        } else {
            std::fprintf(stderr, "pizza: cannot start the game: %s\n", e.what());
            code = 3;
        }
    }
    setUrlOpener(std::move(previousOpener));
    return code;
}

} // namespace platform::app
