// The program in the page: the window program's game, overlay and events
// on the page's canvas, stepped by the browser's frames instead of a loop of
// its own (the page must return to the browser between frames). Every log
// line goes to the console, where the page's tests read it.
#include "app/window_program.hpp"

#include "app/frame_times.hpp"
#include "app/game_setup.hpp"
#include "app/host_overlay.hpp"
#include "app/web_page_queries.hpp"
#include "app/window_events.hpp"
#include "platform/base/log.hpp"
#include "platform/host/simulated_host.hpp"
#include "platform/render/font.hpp"
#include "platform/render/sdl_renderer.hpp"
#include "platform/store/key_value_store.hpp"
#include "platform/view/screen.hpp"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

namespace platform::app {
namespace {

// A stall (a tab in the background) must not become one huge step.
constexpr float kMaxFrameSeconds = 0.1f;

Vec2 pixelScale(SDL_Window* w, SDL_Renderer* r) {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GetRendererOutputSize(r, &ow, &oh);
    if (ww <= 0 || wh <= 0 || ow <= 0 || oh <= 0) return {1, 1};
    return {static_cast<float>(ow) / static_cast<float>(ww), static_cast<float>(oh) / static_cast<float>(wh)};
}

// Lives for the page's whole life: the browser calls frame() until the
// game quits.
struct PageRun {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Game> game;
    std::unique_ptr<HostOverlay> overlay;
    std::unique_ptr<WindowEvents> events;
    double lastMs = 0;
    bool drawn = false;

    void outputChanged() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        events->setScale(pixelScale(window, renderer));
        events->setOutputSize(w, h);
    }

    void frame() {
        SDL_Event e;
        bool open = true;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) outputChanged();
            if (!events->handle(e)) open = false;
        }
        const double now = emscripten_get_now();
        const float dt = std::min(static_cast<float>((now - lastMs) / 1000.0), kMaxFrameSeconds);
        lastMs = now;
        try {
            game->simulatedHost()->update(dt);
            stepTimed(*game, dt, true, nullptr); // the renderer presents, overlay included
        } catch (const std::exception& ex) {
            Log::warning(std::string("the game stopped during play: ") + ex.what());
            open = false;
        }
        if (!drawn) {
            drawn = true;
            // Milliseconds since the page began to load: download, start-up and this frame.
            char text[96];
            std::snprintf(text, sizeof text, "first frame drawn at %.0f ms", emscripten_get_now());
            Log::line(text);
        }
        if (!open || game->quitRequested()) {
            game->store().save();
            Log::line("the game ended");
            emscripten_cancel_main_loop();
        }
    }
};

void stepPage(void* run) { static_cast<PageRun*>(run)->frame(); }

} // namespace

int runWindow(const AppOptions& options) {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "pizza: cannot start SDL: %s\n", SDL_GetError());
        return 3;
    }
    Log::setStderr(StderrLines::All);
    GameConfig config = gameConfigFor(options, RunMode::Window);

    auto* run = new PageRun; // the page's, for good
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    const int w = cssW > 0 ? static_cast<int>(cssW) : options.screenSize().width;
    const int h = cssH > 0 ? static_cast<int>(cssH) : options.screenSize().height;
    run->window = SDL_CreateWindow("Pizza", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!run->window) {
        std::fprintf(stderr, "pizza: cannot open the canvas: %s\n", SDL_GetError());
        return 3;
    }
    run->renderer = SDL_CreateRenderer(run->window, -1, SDL_RENDERER_ACCELERATED);
    if (!run->renderer) run->renderer = SDL_CreateRenderer(run->window, -1, SDL_RENDERER_SOFTWARE);
    if (!run->renderer) {
        std::fprintf(stderr, "pizza: cannot draw on the canvas: %s\n", SDL_GetError());
        return 3;
    }
    try {
        int ow = w, oh = h;
        SDL_GetRendererOutputSize(run->renderer, &ow, &oh);
        config.screen = {ow, oh};
        config.windowRenderer = run->renderer;
        run->game = std::make_unique<Game>(config);
        Game& game = *run->game;
        run->overlay = std::make_unique<HostOverlay>(*game.simulatedHost(), kDefaultFontFile);
        HostOverlay& overlay = *run->overlay;
        setOverlay(*game.renderer(), [&overlay](SDL_Renderer* r) { overlay.draw(r); });
        run->events = std::make_unique<WindowEvents>(
            game.engine(), game.input(),
            WindowEvents::Hooks{[&overlay] { return overlay.screenShown(); },
                                [&overlay, run](Vec2 at) { overlay.click(run->renderer, at); },
                                [run] {
                                    int cw = 0, ch = 0;
                                    SDL_GetRendererOutputSize(run->renderer, &cw, &ch);
                                    Screen& s = screenOf(run->game->engine());
                                    s.width = cw;
                                    s.height = ch;
                                },
                                [&game] { game.store().save(); }});
        run->outputChanged();
        game.start();
        answerPageQueries(&game);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pizza: cannot start the game: %s\n", e.what());
        return 3;
    }
    run->lastMs = emscripten_get_now();
    // 0: the browser's own frame rate; false: main returns, the page runs on.
    emscripten_set_main_loop_arg(stepPage, run, 0, false);
    return 0;
}

} // namespace platform::app
