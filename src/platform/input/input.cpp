/*
 * Collects raw pointer and back key events in arrival order and answers questions about the
 * current touches. The feeding methods only append to queue_, so what the game polls does not
 * change in the middle of a frame.
 */
#include "platform/input/input.hpp"

#include "platform/core/engine.hpp"
#include "platform/input/pointer_hit.hpp"
#include "platform/view/screen.hpp"

#include <algorithm>
#include <utility>

namespace platform {

void Input::pointerDown(int id, Vec2 screen) {
    queue_.push_back({RawKind::Down, id, screen});
}
void Input::pointerMove(int id, Vec2 screen) {
    queue_.push_back({RawKind::Move, id, screen});
}
void Input::pointerUp(int id, Vec2 screen) {
    queue_.push_back({RawKind::Up, id, screen});
}
void Input::backKey() {
    queue_.push_back({RawKind::Back, 0, {}});
}
void Input::backKeyUp() {
    queue_.push_back({RawKind::BackUp, 0, {}});
}

// Plays the queue forward over a copy of the touches, then queues ordinary releases, so they take
// effect after everything already waiting.
void Input::releaseAll() {
    // Down as of the queue's end: delivered presses and queued ones, less queued releases.
    std::vector<std::pair<int, Vec2>> down;
    for (auto& t : touches_)
        if (t.phase != TouchPhase::Ended) down.emplace_back(t.id, t.position);
    for (auto& e : queue_) {
        auto it = std::find_if(down.begin(), down.end(), [&](const auto& d) { return d.first == e.id; });
        // A touch with a queued Move is released at the Move's position; one with a queued Up gets
        // no second release. Back events carry id 0 and an empty position, so the last branch must
        // skip them or pointer 0 would jump to the origin.
        if (e.kind == RawKind::Down && it == down.end())
            down.emplace_back(e.id, e.at);
        else if (e.kind == RawKind::Up && it != down.end())
            down.erase(it);
        else if (e.kind != RawKind::Back && e.kind != RawKind::BackUp && it != down.end())
            it->second = e.at;
    }
    for (auto& [id, at] : down)
        pointerUp(id, at);
    // Nor does it report the back key coming up.
    bool back = backKeyDown_;
    // The last queued back event decides; backKeyDown_ counts only when none is queued.
    for (auto& e : queue_)
        if (e.kind == RawKind::Back || e.kind == RawKind::BackUp) back = e.kind == RawKind::Back;
    if (back) backKeyUp();
}

Vec2 Input::worldPosition() const {
    return pointerWorld(engine_, position_);
}

bool Input::multiTouch() const {
    return screenOf(engine_).multiTouch;
}
void Input::setMultiTouch(bool on) {
    screenOf(engine_).multiTouch = on;
}

float Input::dragThreshold() const {
    const Screen& s = screenOf(engine_);
    const int shorter = std::min(s.width, s.height);
    // With the default 10, a shorter side of 540 gives 5 pixels; a screen without a size leaves
    // the value unscaled.
    return dragThresholdAt1080 * (shorter > 0 ? static_cast<float>(shorter) / 1080.0f : 1.0f);
}

bool Input::anyDown() const {
    return std::any_of(touches_.begin(), touches_.end(),
                       [](const Touch& t) { return t.phase != TouchPhase::Ended; });
}

// The pointer leads into touches_, so adding or removing touches can invalidate it.
Touch* Input::find(int id) {
    for (auto& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

} // namespace platform
