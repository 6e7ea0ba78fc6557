// The pointer and the back key as the game polls them, and the door through
// which the window program or the headless runner feeds raw events.
//
// Raw events are queued and take effect at the start of the next frame
// (frame step 1), when the input system also dispatches pointer events to
// the scene. Each pointer changes between up and down at most once per
// frame: a press and its release fed together span two frames, so a
// per-frame check of wentDown() never misses a quick tap.
//
// "The pointer" (held, wentDown, wentUp, position) is the first finger or
// the mouse: held while any seen pointer is down. With the screen's
// multiTouch off, only the first pointer to go down is seen until it is
// released; the others are ignored from their press to their release.
// Feed one stream per physical contact: a touch and the mouse event the
// system makes up for it are one press, not two.
#pragma once

#include "platform/base/math.hpp"

#include <deque>
#include <vector>

namespace platform {

class Engine;

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int id = 0;
    Vec2 position; // screen pixels, y down
    Vec2 delta;    // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    explicit Input(Engine& engine) : engine_(engine) {}

    // --- raw events (screen pixels, y down) ---
    void pointerDown(int id, Vec2 screen);
    void pointerMove(int id, Vec2 screen); // also without a press: the mouse hovering
    void pointerUp(int id, Vec2 screen);
    void backKey();   // Escape or the Android back button goes down
    void backKeyUp(); // and comes up again
    // Lifts every pointer still down where it last was: for focus loss or an
    // Android pause, when the system stops reporting the fingers.
    void releaseAll();
    bool eventsPending() const { return !queue_.empty(); }

    // --- polling, as of this frame ---
    bool held() const { return anyDown(); }
    bool wentDown() const { return wentDown_; }
    bool wentUp() const { return wentUp_; }
    Vec2 position() const { return position_; }
    Vec2 worldPosition() const; // position() through the main camera
    // Seen pointers this frame, including those lifted this frame (phase
    // Ended), in the order they went down.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_; }
    bool backKeyWentDown() const { return backKeyWentDown_; }
    // Down now, or went down this frame (a press and release within one frame
    // counts as held for that frame).
    bool backKeyHeld() const { return backKeyDown_ || backKeyWentDown_; }

    // The screen's multiTouch flag (Screen::multiTouch).
    bool multiTouch() const;
    void setMultiTouch(bool on);

    // A press becomes a drag once it has moved this far: given in pixels of
    // a 1080-pixel screen and scaled with the screen's shorter side, so a
    // finger travels the same share of the screen on any device.
    float dragThresholdAt1080 = 10;
    float dragThreshold() const; // in this screen's pixels

private:
    friend class InputSystem;
    enum class RawKind { Down, Move, Up, Back, BackUp };
    struct RawEvent {
        RawKind kind;
        int id;
        Vec2 at;
    };

    bool anyDown() const;
    Touch* find(int id);

    Engine& engine_;
    std::deque<RawEvent> queue_;
    std::vector<Touch> touches_;
    std::vector<int> changedThisFrame_; // pointers that went down or up
    Vec2 position_{};
    bool wentDown_ = false;
    bool wentUp_ = false;
    bool backKeyWentDown_ = false;
    bool backKeyDown_ = false;
};

} // namespace platform
