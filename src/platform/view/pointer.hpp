// Pointer events and the interface of components that handle them.
//
// A component handles a kind of event by overriding its callback and
// saying so in `pointerEvents()`. The hit object, or its nearest ancestor
// with a handler for that kind, receives the event.
#pragma once

#include "platform/base/math.hpp"

#include <cstdint>

namespace platform {

class SceneObject;

enum PointerEventKind : std::uint32_t {
    PointerDown = 1u << 0,
    PointerUp = 1u << 1,
    PointerClick = 1u << 2,
    BeginDrag = 1u << 3,
    Drag = 1u << 4,
    EndDrag = 1u << 5,
    PointerEnter = 1u << 6,
    PointerExit = 1u << 7,
};

struct PointerEvent {
    int pointerId = 0;
    Vec2 screen;                    // pixels, y down
    Vec2 world;                     // through the main camera
    Vec2 delta;                     // screen pixels since the last event
    Vec2 pressScreen;               // where the press began
    SceneObject* pressed = nullptr; // the object that took the press
    bool dragging = false;
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual std::uint32_t pointerEvents() const = 0;
    virtual void onPointerDown(PointerEvent&) {}
    virtual void onPointerUp(PointerEvent&) {}
    virtual void onPointerClick(PointerEvent&) {}
    virtual void onBeginDrag(PointerEvent&) {}
    virtual void onDrag(PointerEvent&) {}
    virtual void onEndDrag(PointerEvent&) {}
    virtual void onPointerEnter(PointerEvent&) {}
    virtual void onPointerExit(PointerEvent&) {}
};

} // namespace platform
