// Registers the animation classes and installs animation on an engine: the
// AnimationLibrary service reading data/animations/ and the system that
// advances every Animator each frame.
#pragma once

#include <string>

namespace platform {

class Engine;

void registerAnimationClasses(); // idempotent
// animationsFolder: where <name>.json controllers are, e.g. "data/animations".
// Installing again replaces the library and keeps the one system.
void installAnimation(Engine& engine, std::string animationsFolder);

} // namespace platform
