// `print state`: the active scene, the game's state from the registered
// providers, and the scene controller's fields:
//   {"scene": "MakeDough", "index": 3, <provider>: ..., "controllerType": "DoughSceneController",
//    "controller": {field: value, ...}}
// `$a.b` values in targets read from the same object.
#pragma once

#include "platform/base/value.hpp"

namespace platform {
class Engine;
}

namespace platform::app {

Value gameState(Engine& engine);

} // namespace platform::app
