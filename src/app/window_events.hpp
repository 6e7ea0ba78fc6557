// Turns the window's SDL events into the game's input. The mouse is the
// first finger (pointer 0); a touch screen's fingers come as touch events
// (pointers 1, 2, ...). SDL also reports each touch as a made-up mouse
// event: those are ignored, so one press never counts twice. Escape and the
// Android back key are the back key, focus loss or minimising pauses the
// application and getting it back resumes it, and a resize updates the
// Screen. While a host screen is up, new presses go to it instead of the
// game; a press that began in the game still ends there.
#pragma once

#include "platform/base/math.hpp"

#include <SDL.h>

#include <functional>
#include <map>

namespace platform {
class Engine;
class Input;
} // namespace platform

namespace platform::app {

class WindowEvents {
public:
    struct Hooks {
        // Is a host screen up? Its click handler (output pixels).
        std::function<bool()> screenShown;
        std::function<void(Vec2)> screenClick;
        // The window changed size.
        std::function<void()> resized;
        // Android is about to put us in the background: save now.
        std::function<void()> saveNow;
    };

    WindowEvents(Engine& engine, Input& input, Hooks hooks)
        : engine_(engine), input_(input), hooks_(std::move(hooks)) {}

    // Window coordinates times this are output pixels (high-DPI screens).
    void setScale(Vec2 s) { scale_ = s; }
    // Touch positions arrive as fractions of the window.
    void setOutputSize(int w, int h) { output_ = {static_cast<float>(w), static_cast<float>(h)}; }
    // False when the window was closed.
    bool handle(const SDL_Event& e);
    bool pressInGame() const { return pressInGame_; }

private:
    Vec2 at(int x, int y) const {
        return {static_cast<float>(x) * scale_.x, static_cast<float>(y) * scale_.y};
    }
    Vec2 atFraction(float x, float y) const { return {x * output_.x, y * output_.y}; }
    bool screenShown() const { return hooks_.screenShown && hooks_.screenShown(); }
    void pause(bool on);
    void finger(const SDL_TouchFingerEvent& f, Uint32 type);

    Engine& engine_;
    Input& input_;
    Hooks hooks_;
    Vec2 scale_{1, 1};
    Vec2 output_{1, 1};
    bool pressInGame_ = false;
    std::map<SDL_FingerID, int> fingers_; // pressed in the game: finger -> pointer id
    bool paused_ = false;
};

} // namespace platform::app
