/*
 * Builds one object from three sources in turn: the engine's active scene, the registered
 * providers and the scene controller's fields.
 */
#include "app/game_state.hpp"

#include "app/object_state.hpp"
#include "app/scene_controller.hpp"
#include "app/state_providers.hpp"
#include "platform/core/component.hpp"
#include "platform/core/engine.hpp"

namespace platform::app {

Value gameState(Engine& engine) {
    Value out = Value::object();
    out["scene"] = engine.activeSceneName();
    out["index"] = engine.activeSceneIndex();
    if (auto* providers = engine.service<StateProviders>()) {
        Value provided = providers->collect(engine);
        // A provider named scene or index cannot replace the engine's value; one named controller
        // or controllerType is overwritten below.
        for (auto& [k, v] : provided.items())
            if (!out.contains(k)) out[k] = v;
    }
    if (Component* c = sceneController(engine)) {
        out["controllerType"] = std::string(c->typeName());
        out["controller"] = componentFields(*c);
    } else {
        out["controllerType"] = nullptr;
        out["controller"] = nullptr;
    }
    return out;
}

} // namespace platform::app
