/*
 * Rotation is not stored in the body: both accessors pass straight through to the object, and
 * describe registers only a getter for it.
 */
#include "platform/physics/body.hpp"

#include "platform/core/scene_object.hpp"

namespace platform {

void Body::describe(ClassBuilder<Body>& c) {
    c.field("simulated", &Body::simulated)
        .field("kinematic", &Body::kinematic)
        .field("freezeRotation", &Body::freezeRotation)
        .shown("rotation", [](const Body& b) { return b.rotation(); });
}

float Body::rotation() const {
    return object().rotation();
}

void Body::setRotation(float worldDegrees) {
    object().setRotation(worldDegrees);
}

} // namespace platform
