#include "app/window_program.hpp"

#include "app/app_paths.hpp"
#include "app/frame_times.hpp"
#include "app/game_setup.hpp"
#include "app/host_overlay.hpp"
#include "app/log_recorder.hpp"
#include "app/run_logging.hpp"
#include "app/script_parser.hpp"
#include "app/window_events.hpp"
#include "app/window_script.hpp"
#include "platform/base/log.hpp"
#include "platform/host/simulated_host.hpp"
#include "platform/render/font.hpp"
#include "platform/render/sdl_renderer.hpp"
#include "platform/store/key_value_store.hpp"
#include "platform/view/screen.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string_view>

namespace platform::app {
namespace {

// A stall (a breakpoint, a dragged window) must not become one huge step.
constexpr float kMaxFrameSeconds = 0.1f;
// Without vsync the loop waits for about this long a frame.
constexpr float kTargetFrameSeconds = 1.0f / 60.0f;

struct SdlSession {
    bool ok = false;
    SdlSession() { ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0; }
    ~SdlSession() { SDL_Quit(); }
};

// SDL's drivers that show nothing. SDL falls back to them when it finds no
// display, which would leave a player in front of a game nobody can see.
bool showsNothing(const char* driver) {
    if (!driver) return true;
    const std::string_view d = driver;
    return d == "offscreen" || d == "dummy" || d == "evdev";
}

// A developer who names a driver gets it, whatever it shows.
bool driverAskedFor() {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked && *asked;
}

// Where a desktop tells its programs which display they are on.
bool displayNamed() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* v = SDL_getenv(name);
        if (v && *v) return true;
    }
    return false;
}

int refuseWithoutDisplay() {
    std::fputs("no display: the game's window cannot be shown here; set DISPLAY (or WAYLAND_DISPLAY) "
               "to a running display, or run with --headless\n",
               stderr);
    return 3;
}

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

// Accelerated with vsync where there is a GPU; else software.
SDL_Renderer* makeRenderer(SDL_Window* window, bool& vsync) {
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    vsync = r != nullptr;
    if (!r) {
        Log::warning(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    return r;
}

// Window coordinates to output pixels, for high-DPI screens.
Vec2 pixelScale(SDL_Window* w, SDL_Renderer* r) {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GetRendererOutputSize(r, &ow, &oh);
    if (ww <= 0 || wh <= 0 || ow <= 0 || oh <= 0) return {1, 1};
    return {static_cast<float>(ow) / static_cast<float>(ww), static_cast<float>(oh) / static_cast<float>(wh)};
}

} // namespace

int runWindow(const AppOptions& options) {
    // The real mouse must not also report itself as a finger (touch screens
    // come as touches, see window_events.hpp).
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Checked before SDL starts: its drivers print complaints of their own,
    // and the one line should be all the player sees.
    if (!driverAskedFor() && !displayNamed()) return refuseWithoutDisplay();
    SdlSession sdl;
    if (sdl.ok && !driverAskedFor() && showsNothing(SDL_GetCurrentVideoDriver()))
        return refuseWithoutDisplay();
    if (!sdl.ok) {
        std::fprintf(stderr, "pizza: cannot start SDL: %s\n", SDL_GetError());
        return 3;
    }
    // A bad line fails before anything runs.
    std::optional<Script> script;
    if (options.script) {
        ParsedScript parsed = readScriptFile(*options.script);
        if (parsed.error) {
            std::fprintf(stderr, "%s\n", formatScriptError(*options.script, *parsed.error).c_str());
            return 1;
        }
        script = std::move(parsed.script);
    }
    GameConfig config = gameConfigFor(options, RunMode::Window);
    if (!setUpWindowLogging(options, logPathBeside(config.prefsPath))) return 3;
    LogRecorder log; // before the game, so a script sees the lines of the start
    const ScreenSize size = options.screenSize();
    std::unique_ptr<SDL_Window, WindowDeleter> window(
        SDL_CreateWindow("Pizza", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) {
        std::fprintf(stderr, "pizza: cannot open a window: %s\n", SDL_GetError());
        return 3;
    }
    bool vsync = false;
    std::unique_ptr<SDL_Renderer, RendererDeleter> sdlRenderer(makeRenderer(window.get(), vsync));
    if (!sdlRenderer) {
        std::fprintf(stderr, "pizza: cannot draw in the window: %s\n", SDL_GetError());
        return 3;
    }

    int code = 0;
    bool started = false; // what fails after this is a failure of play, not of start
    try {
        std::optional<FrameTimes> times;
        if (options.frameTimes) times.emplace(*options.frameTimes);
        int ow = size.width, oh = size.height;
        SDL_GetRendererOutputSize(sdlRenderer.get(), &ow, &oh);
        config.screen = {ow, oh};
        config.windowRenderer = sdlRenderer.get();
        // Goes before the SDL renderer its textures live in.
        Game game(config);
        Engine& engine = game.engine();
        HostOverlay overlay(*game.simulatedHost(), kDefaultFontFile);
        setOverlay(*game.renderer(), [&overlay](SDL_Renderer* r) { overlay.draw(r); });

        WindowEvents events(engine, game.input(),
                            {[&] { return overlay.screenShown(); },
                             [&](Vec2 at) { overlay.click(sdlRenderer.get(), at); },
                             [&] {
                                 int w = 0, h = 0;
                                 SDL_GetRendererOutputSize(sdlRenderer.get(), &w, &h);
                                 Screen& s = screenOf(engine);
                                 s.width = w;
                                 s.height = h;
                             },
                             [&] { game.store().save(); }});
        events.setScale(pixelScale(window.get(), sdlRenderer.get()));
        events.setOutputSize(ow, oh);
        game.start();
        started = true;
        if (script) {
            code = playScriptInWindow(game, *script, log, options.fps, times ? &*times : nullptr);
            setOverlay(*game.renderer(), {});
            return code;
        }
        if (options.firstFrame) {
            stepTimed(game, 1.0f / static_cast<float>(options.fps), true, times ? &*times : nullptr);
            Log::line("first frame drawn");
            setOverlay(*game.renderer(), {});
            return code;
        }

        Uint64 last = SDL_GetPerformanceCounter();
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        double elapsed = 0;
        bool running = true;
        while (running) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    events.setScale(pixelScale(window.get(), sdlRenderer.get()));
                    int w = 0, h = 0;
                    SDL_GetRendererOutputSize(sdlRenderer.get(), &w, &h);
                    events.setOutputSize(w, h);
                }
                if (!events.handle(e)) running = false;
            }
            Uint64 now = SDL_GetPerformanceCounter();
            float dt = static_cast<float>(static_cast<double>(now - last) / frequency);
            last = now;
            dt = std::min(dt, kMaxFrameSeconds);
            elapsed += dt;
            game.simulatedHost()->update(dt);
            stepTimed(game, dt, true, times ? &*times : nullptr); // the renderer presents, overlay included
            if (game.quitRequested() || (options.seconds && elapsed >= *options.seconds)) running = false;
            if (!vsync) {
                float spent =
                    static_cast<float>(static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency);
                if (spent < kTargetFrameSeconds)
                    SDL_Delay(static_cast<Uint32>((kTargetFrameSeconds - spent) * 1000));
            }
        }
        setOverlay(*game.renderer(), {});
    } catch (const std::exception& e) {
        if (started) {
            Log::warning(std::string("the game stopped during play: ") + e.what());
            code = 4;
        } else {
            std::fprintf(stderr, "pizza: cannot start the game: %s\n", e.what());
            code = 3;
        }
    }
    return code;
}

} // namespace platform::app
