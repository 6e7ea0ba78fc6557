// The kit's effects are templates (data/templates/effects/): a copy of one is
// placed under `parent`, or as the canvas's last child when there is none.
#pragma once

#include <string>

namespace platform {
class Engine;
class SceneObject;
} // namespace platform

namespace game {

// The copy, or null (with a warning) when the template or a canvas is missing.
platform::SceneObject* placeEffect(platform::Engine& engine, const std::string& templ,
                                   platform::SceneObject* parent = nullptr);

} // namespace game
