// What the kit asks of the station it works in. Each station's controller
// sits on the main camera's object and implements the interfaces of this
// folder; the hints and the tools that several stations share find it
// through `stationOf`, never by naming a station's controller.
#pragma once

#include "platform/core/scene_object.hpp"

namespace platform {
class Engine;
}

namespace game {

class Station {
public:
    virtual ~Station() = default;
    // The hints may run during this visit (the controller's `tutorialsEnabled`).
    virtual bool hintsEnabled() const = 0;
};

// The main camera's object, if the scene has a main camera.
platform::SceneObject* mainCameraObject(platform::Engine& engine);

// The component of the main camera's object that implements I, if any.
template <class I>
I* stationOf(platform::Engine& engine) {
    platform::SceneObject* cam = mainCameraObject(engine);
    if (!cam) return nullptr;
    for (auto& c : cam->components())
        if (auto* i = dynamic_cast<I*>(c.get())) return i;
    return nullptr;
}

// Whether a hint may run here: the station's word, and yes outside a station.
bool hintsEnabledHere(platform::Engine& engine);

} // namespace game
