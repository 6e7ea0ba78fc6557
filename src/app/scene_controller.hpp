// The scene's controller: each screen has one controller behaviour on the
// main camera's object. It is the first component there whose class the
// game registered (not one of the engine's own: camera, audio, ...). Which
// classes are the engine's is recorded once all engine modules are
// installed, before the game registers its classes.
#pragma once

#include <string>
#include <unordered_set>

namespace platform {
class Component;
class Engine;
struct ClassInfo;
} // namespace platform

namespace platform::app {

// A service of the engine.
class EngineClasses {
public:
    // The classes described so far are the engine's.
    static EngineClasses snapshot();
    bool contains(const ClassInfo& info) const;

private:
    std::unordered_set<std::string> names_;
};

// nullptr when there is no main camera or no game component on it.
Component* sceneController(Engine& engine);

} // namespace platform::app
