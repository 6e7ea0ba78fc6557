// The one base of every component: built-in ones (image, text, collider, ...)
// and the game's behaviours.
//
// Lifecycle, in this order: awake (once, when the object is first active),
// onEnable / onDisable (each time the component becomes active-and-enabled
// or stops being so), start (before its first update, in the frame after
// creation), update (per frame), fixedUpdate (per physics step), onDestroy.
// onApplicationPause arrives on focus loss and return. Input and contact
// callbacks live in their own interfaces (pointer_handler.hpp, contacts).
#pragma once

#include "platform/core/ref.hpp"

#include <string>
#include <string_view>

namespace platform {

class SceneObject;
class Engine;
class Time;

class Component : public Trackable {
public:
    ~Component() override = default;

    SceneObject& object() const { return *object_; }
    Engine& engine() const;
    const Time& time() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    // Marked for removal, itself (Engine::destroy) or with its object.
    bool destroyed() const;

    // The name this component's class is described under ("Image", "Ladle").
    std::string_view typeName() const;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onBackKey() {}

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

private:
    friend class SceneObject;
    friend class Engine;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false; // last seen active-and-enabled by the engine
    bool startQueued_ = false;
    bool destroyed_ = false;
};

} // namespace platform
