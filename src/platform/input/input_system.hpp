// Pointer dispatch: turns the raw events queued on the Input service into
// the scene's pointer events, once per frame in the delivery step.
//
// A press goes to what is on top under the pointer (see pointer_hit.hpp)
// and bubbles per kind (see pointer_targets.hpp). The object hit captures
// the press until release: up, click and the drag go to the handlers found
// from it at the press, wherever the pointer is by then.
//  - down: at the press; click: on release over the same click handler,
//    unless a drag began;
//  - begin drag: once the press has moved dragThreshold() pixels from where
//    it began, and only if something handles dragging; drag: in each frame
//    the pointer moved while dragging (moves within a frame are one event);
//    end drag: at release;
//  - enter and leave, as on a touch screen: enter at the press, leave at
//    the release, and while held, leave and enter as the handler under the
//    pointer changes. The mouse hovering without a press sends neither.
// If the pressed object is destroyed or deactivated, its press ends there:
// no up, click or end-drag follows and a drag simply stops.
#pragma once

#include "platform/core/engine_system.hpp"
#include "platform/core/ref.hpp"
#include "platform/input/input.hpp"
#include "platform/view/pointer.hpp"

#include <memory>
#include <utility>
#include <vector>

namespace platform {

class SceneObject;

class InputSystem : public EngineSystem {
  public:
    explicit InputSystem(std::shared_ptr<Input> input) : input_(std::move(input)) {}

    void deliver(Engine& engine) override;

    Input& input() { return *input_; }
    // Is this pointer dragging something right now?
    bool dragging(int pointerId) const;

  private:
    struct Press {
        int id = 0;
        Vec2 pressAt, lastSent;
        bool pendingMove = false;
        bool dragging = false;
        bool capturing = false; // the press hit an object that is still alive
        Ref<SceneObject> pressed, upTarget, clickTarget, dragTarget, hovered;
    };

    void beginFrame();
    bool handle(Engine& engine, const Input::RawEvent& raw); // false: wait for the next frame
    void press(Engine& engine, int id, Vec2 at);
    void flushMove(Engine& engine, Press& p);
    void release(Engine& engine, int id, Vec2 at);
    void hover(Engine& engine, Press& p, PointerEvent& event);
    static void dropDead(Press& p);
    PointerEvent eventFor(Engine& engine, const Press& p, Vec2 at) const;
    Press* find(int id);

    std::shared_ptr<Input> input_;
    std::vector<Press> presses_; // in press order
};

} // namespace platform
