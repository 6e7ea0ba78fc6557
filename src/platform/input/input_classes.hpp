// Registers the interface widgets that take input (button, slider, scroll
// view, toggle) and installs pointer input on an engine: the InputSystem
// and the Input service that the window program feeds and game code polls.
#pragma once

namespace platform {

class Engine;
class Input;

void registerInputClasses();
// Install after installView, so canvases are laid out before hit testing.
// Returns the engine's Input service (also engine.service<Input>()); the
// InputSystem is a service too (engine.service<InputSystem>()).
Input& installInput(Engine& engine);

} // namespace platform
