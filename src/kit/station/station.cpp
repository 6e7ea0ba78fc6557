/*
 * Answers two questions through the main camera: which object carries the station's controller,
 * and whether that controller lets hints run.
 */
#include "kit/station/station.hpp"

#include "platform/core/engine.hpp"
#include "platform/view/camera.hpp"

namespace game {

platform::SceneObject* mainCameraObject(platform::Engine& engine) {
    auto* cam = platform::Camera::main(engine);
    return cam ? &cam->object() : nullptr;
}

bool hintsEnabledHere(platform::Engine& engine) {
    const Station* s = stationOf<Station>(engine);
    return s ? s->hintsEnabled() : true;
}

} // namespace game
