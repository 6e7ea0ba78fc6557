/*
 * Routes SDL events to the game's input, to the hooks or to the engine's pause. Whoever takes a
 * press keeps it until release: pressInGame_ holds this for the mouse and fingers_ for touches, so
 * a release is judged by where the press went, not by whether a host screen is up now. Positions
 * become output pixels first, so setScale() and setOutputSize() must be current before handle() is
 * called.
 */
#include "app/window_events.hpp"

#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"

#include <algorithm>

namespace platform::app {
namespace {

constexpr int kMouse = 0; // the pointer id the mouse is, as the first finger

} // namespace

void WindowEvents::finger(const SDL_TouchFingerEvent& f, Uint32 type) {
    // With an output 800 wide, a touch at x 0.25 lands on pixel 200.
    const Vec2 p = atFraction(f.x, f.y);
    auto it = fingers_.find(f.fingerId);
    if (type == SDL_FINGERDOWN) {
        if (it != fingers_.end()) return;
        if (screenShown()) {
            if (hooks_.screenClick) hooks_.screenClick(p);
            return;
        }
        // The lowest free id, so the first finger down is pointer 1 again.
        int id = 1;
        // With ids 1 and 2 held, lifting 1 frees it, and the next finger gets 1 while the other
        // stays 2.
        while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; }))
            ++id;
        fingers_[f.fingerId] = id;
        input_.pointerDown(id, p);
        return;
    }
    if (it == fingers_.end()) return; // a press the host screen took
    if (type == SDL_FINGERMOTION) {
        input_.pointerMove(it->second, p);
    } else {
        // The id must be read before the erase, which invalidates `it` and frees the id.
        input_.pointerUp(it->second, p);
        fingers_.erase(it);
    }
}

void WindowEvents::pause(bool on) {
    // Focus loss and minimising both arrive; the game hears one change.
    if (on == paused_) return;
    paused_ = on;
    engine_.applicationPause(on);
}

bool WindowEvents::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        return false;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        if (screenShown()) {
            if (hooks_.screenClick) hooks_.screenClick(at(e.button.x, e.button.y));
            break;
        }
        pressInGame_ = true;
        input_.pointerDown(kMouse, at(e.button.x, e.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        // A drag begun in the game goes on under a host screen; hovering there does not reach the
        // game.
        if (pressInGame_ || !screenShown()) input_.pointerMove(kMouse, at(e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        // False when the press went to the host screen, so its release is dropped even if that
        // screen has closed since.
        if (pressInGame_) {
            pressInGame_ = false;
            input_.pointerUp(kMouse, at(e.button.x, e.button.y));
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        finger(e.tfinger, e.type);
        break;
    case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
            // The host's screen is in front: the game does not see the key.
            if (!screenShown()) input_.backKey();
        }
        break;
    // Not held back by a host screen: a key pressed before it came up still gets its release.
    case SDL_KEYUP:
        if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
            input_.backKeyUp();
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            pause(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            pause(false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (hooks_.resized) hooks_.resized();
            break;
        default:
            break;
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        // Saving does not depend on paused_, so it happens even when a focus loss has already
        // paused the game.
        if (hooks_.saveNow) hooks_.saveNow();
        pause(true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        pause(false);
        break;
    default:
        break;
    }
    return true;
}

} // namespace platform::app
