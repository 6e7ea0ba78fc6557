// Where a dragged thing goes: the pointer's world point, never lifted above
// a ceiling object's height and, if asked, kept inside the camera's view.
// The ingredients, the ladle and the rolling pin follow the finger this way,
// and so does every later tool that is dragged by hand.
#pragma once

#include "platform/base/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/view/pointer.hpp"

#include <optional>

namespace platform {

class Engine;
class SceneObject;

struct FingerFollow {
    Ref<SceneObject> ceiling; // its world height is the highest the finger may lift
    bool insideView = false;  // keep the point within what the main camera shows

    // The pointer's world point within the limits; none without a main camera.
    std::optional<Vec2> point(Engine& engine, const PointerEvent& e) const;
    // Moves `object` there at depth z; false when there is no main camera.
    bool follow(SceneObject& object, const PointerEvent& e, float z) const;
};

} // namespace platform
