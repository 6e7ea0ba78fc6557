// The simulated host's stand-ins, drawn by the window program over each
// frame: toasts, the banner strip, the native self-ad icon, and the host's
// screens (interstitial, videos with "watch to the end" and "close early",
// privacy policy, more games, game centre, exit confirmation) as a dimmed
// panel with a button per choice. While a screen is up it takes every
// click; the game sees none of them.
#pragma once

#include "app/overlay_text.hpp"
#include "platform/base/math.hpp"

#include <SDL.h>

#include <string>

namespace platform {
class SimulatedHost;
}

namespace platform::app {

class HostOverlay {
public:
    HostOverlay(SimulatedHost& host, std::string fontFile) : host_(host), text_(std::move(fontFile)) {}

    void draw(SDL_Renderer* r);
    // A host screen is up: clicks go to it, not to the game.
    bool screenShown() const;
    // A click at output pixels while a screen is up; true when it hit a
    // choice (the host then answers the game).
    bool click(SDL_Renderer* r, Vec2 at);

private:
    void drawScreen(SDL_Renderer* r, int w, int h);
    void drawToasts(SDL_Renderer* r, int w, int h);
    void drawBanner(SDL_Renderer* r, int w, int h);
    void drawNativeIcon(SDL_Renderer* r);

    SimulatedHost& host_;
    OverlayText text_;
};

} // namespace platform::app
