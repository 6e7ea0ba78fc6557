// What the hints ask of the scene they are in: whether its controller lets
// hints run this visit.
#pragma once

#include "platform/base/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_object.hpp"

#include <cstddef>
#include <vector>

namespace platform {
class Engine;
}

namespace game {

// The dough controller's `tutorialsEnabled` in "MakeDough"; true elsewhere.
bool tutorialsEnabledInScene(platform::Engine& engine);

// Where a hint's walk point i is; `fallback` when there is none or it is gone.
inline platform::Vec3 pointAt(const std::vector<platform::Ref<platform::SceneObject>>& points, std::size_t i,
                              platform::Vec3 fallback) {
    return i < points.size() && points[i] ? points[i]->position() : fallback;
}

} // namespace game
