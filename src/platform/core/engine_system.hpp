// A piece of the engine that takes part in the frame: input, contacts,
// animation, audio, drawing, the store. The engine calls each hook at its
// place in the frame order (see engine.hpp).
#pragma once

namespace platform {

class Engine;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void deliver(Engine&) {}     // 1: host messages and input events
    virtual void physicsStep(Engine&) {} // 2: after the per-step calls of each step
    virtual void afterUpdate(Engine&) {} // 4: after per-frame calls and routine resumes
    virtual void draw(Engine&) {}        // 5: only in frames that draw
    virtual void endFrame(Engine&) {}    // 6: after removals and a scene load
    virtual void sceneLoaded(Engine&) {}
    // A load of this scene is coming soon (see Engine::expectScene).
    virtual void sceneExpected(Engine&, int /*buildIndex*/) {}
};

} // namespace platform
