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
//
// Code may end a drag itself (a piece that snapped into place, a tool put
// back): platform::endDrag(object), from a drag handler, a routine or
// anywhere. The object gets onEndDrag once, at once, and nothing more from
// that press (no drag, up or click); the finger stays down, and its press
// is still nobody else's until it lifts. The InputSystem is also the
// engine's service (engine.service<InputSystem>()).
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
    // Ends every drag of `object` (the one receiving the drag, or the one
    // pressed); false when nothing drags it.
    bool endDrag(SceneObject& object);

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
    static void detach(Press& p);
    PointerEvent eventFor(Engine& engine, const Press& p, Vec2 at) const;
    Press* find(int id);

    std::shared_ptr<Input> input_;
    std::vector<Press> presses_; // in press order
};

// Ends the drag of `object` through its engine's InputSystem; false when
// there is none or nothing drags the object.
bool endDrag(SceneObject& object);

} // namespace platform
