// What `print` shows of an object, read through the class descriptions:
// path, name, active flags, world and screen position, the rectangle it
// covers on the screen, children names and every described field of every
// component. Also where on the screen a script's pointer goes for an object.
#pragma once

#include "platform/base/math.hpp"
#include "platform/base/value.hpp"

#include <optional>

namespace platform {
class Component;
class Engine;
class SceneObject;
} // namespace platform

namespace platform::app {

// {"type": ..., "enabled": ..., field: value, ...}; a field that cannot be
// shown says why instead of ending the run.
Value componentState(const Component& c);
// The described fields only, as an object (the controller in `print state`).
Value componentFields(const Component& c);

Value objectState(Engine& engine, const SceneObject& o);

// The centre of an interface object's rectangle, or the object's position,
// through the main camera; nullopt without a main camera.
std::optional<Vec2> screenPointOf(Engine& engine, const SceneObject& o);
// World position of the same point.
Vec2 worldPointOf(const SceneObject& o);

// What an object covers on the screen, in screen pixels (y down): the box
// round the four corners of an interface object's rectangle (turned or
// scaled ones too), or round the shapes of a plain object's colliders.
// Nothing for an object with neither, or without a main camera.
std::optional<Rect> screenRectOf(Engine& engine, const SceneObject& o);
// Whether the object has a shape screenRectOf can measure.
bool hasScreenShape(const SceneObject& o);

} // namespace platform::app
