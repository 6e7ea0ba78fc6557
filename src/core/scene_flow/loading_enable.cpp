/*
 * Hides its own object through a delayed call by name.
 */
#include "core/scene_flow/loading_enable.hpp"

#include "platform/core/scene_object.hpp"

namespace game {

namespace {
constexpr float kOverlaySeconds = 2;
}

void loadingEnable::start() {
    // The string names the op registered in describe, so rename both together.
    invoke("dispear", kOverlaySeconds);
}

void loadingEnable::dispear() {
    object().setActive(false);
}

void loadingEnable::describe(platform::ClassBuilder<loadingEnable>& c) {
    c.op("dispear", &loadingEnable::dispear);
}

} // namespace game
