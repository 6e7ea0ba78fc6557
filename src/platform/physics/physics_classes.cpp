/*
 * Fills the global class registry and gives an engine one PhysicsSystem, shared between its system
 * list and its service lookup; both functions do nothing new when repeated.
 */
#include "platform/physics/physics_classes.hpp"

#include "platform/core/class_info.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/circle_collider.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/polygon_collider.hpp"
#include "platform/view/view_classes.hpp"

namespace platform {

void registerPhysicsClasses() {
    registerViewClasses();
    auto& r = ClassRegistry::global();
    // BoxCollider stands for the whole group, as the four are added together.
    if (r.find("BoxCollider")) return;
    r.add<BoxCollider>("BoxCollider");
    r.add<CircleCollider>("CircleCollider");
    r.add<PolygonCollider>("PolygonCollider");
    r.add<Body>("Body");
}

void installPhysics(Engine& engine) {
    registerPhysicsClasses();
    if (engine.service<PhysicsSystem>()) return;
    auto physics = std::make_shared<PhysicsSystem>();
    engine.addSystem(physics);
    engine.setService<PhysicsSystem>(physics);
    // Colliders enabled before the service was set are picked up here; PhysicsSystem::add skips
    // any it already holds.
    engine.forEachComponent([&](Component& c) {
        if (auto* collider = dynamic_cast<ShapeCollider*>(&c); collider && c.isActiveAndEnabled())
            physics->add(*collider);
    });
}

} // namespace platform
