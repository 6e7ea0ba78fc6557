// Finds a script's target in the running game: the object it names (none
// for screen pixels) and the screen point the pointer goes to.
#pragma once

#include "app/target.hpp"
#include "platform/base/value.hpp"

#include <functional>
#include <optional>
#include <string>

namespace platform {
class Engine;
class SceneObject;
} // namespace platform

namespace platform::app {

struct ResolvedTarget {
    SceneObject* object = nullptr; // null for x,y
    std::optional<Vec2> screen;    // none without a main camera
};

struct Resolution {
    std::optional<ResolvedTarget> target;
    std::string error; // why it was not found
};

// `state` gives `print state`, for `$a.b` values; it is asked only when needed.
Resolution resolveTarget(Engine& engine, const ScriptTarget& wanted, const std::function<Value()>& state);

// A path from a root ("Canvas/PopUps/0"; digits-only segments are child
// indices), inactive objects included; a single name is a root of that
// name, else the first active object of that name, else any.
SceneObject* findByPath(Engine& engine, const std::string& path);

} // namespace platform::app
