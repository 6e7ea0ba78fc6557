// What the pointer is over.
//
// Hit testing walks the drawn objects in tree order (every root, a parent
// before its children, active objects only); the last object hit is the one
// drawn on top, so it wins. An object is hit through an active-enabled
// Graphic that is a raycast target, or through an active-enabled Collider
// (triggers too). A HitFilter keeps points outside it from reaching its
// object and that object's descendants.
#pragma once

#include "platform/base/math.hpp"

namespace platform {

class Engine;
class SceneObject;

// Screen pixels (y down) to world units through the main camera; without a
// camera, as the default one at the origin would see it.
Vec2 pointerWorld(Engine& engine, Vec2 screen);

// The topmost object at a world point, or nullptr.
SceneObject* topHit(Engine& engine, Vec2 world);

} // namespace platform
