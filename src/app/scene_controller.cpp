/*
 * Finds the main camera's first component whose class name is missing from a set of names, the set
 * being taken from the class registry at the moment snapshot() runs.
 */
#include "app/scene_controller.hpp"

#include "platform/core/class_info.hpp"
#include "platform/core/engine.hpp"
#include "platform/view/camera.hpp"

namespace platform::app {

EngineClasses EngineClasses::snapshot() {
    EngineClasses e;
    for (const ClassInfo* info : ClassRegistry::global().all())
        e.names_.insert(info->name);
    return e;
}

bool EngineClasses::contains(const ClassInfo& info) const {
    return names_.count(info.name) > 0;
}

Component* sceneController(Engine& engine) {
    Camera* camera = Camera::main(engine);
    if (!camera) return nullptr;
    const EngineClasses* engineClasses = engine.service<EngineClasses>();
    for (auto& c : camera->object().components()) {
        const ClassInfo* info = ClassRegistry::global().of(*c);
        // A component without a class description cannot be judged, so it is passed over.
        if (!info) continue;
        // Without the EngineClasses service, anything that is not a Camera counts.
        if (engineClasses ? !engineClasses->contains(*info) : !dynamic_cast<Camera*>(c.get())) return c.get();
    }
    return nullptr;
}

} // namespace platform::app
