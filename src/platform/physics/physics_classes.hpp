// Wiring of the contacts module: its class descriptions and its system.
#pragma once

namespace platform {

class Engine;

// Registers "BoxCollider", "CircleCollider", "PolygonCollider" and "Body"
// (idempotent; registers the view classes first, for the Collider base).
void registerPhysicsClasses();
// Adds the contact system to an engine, as a system and as the service
// colliders report to; colliders already live join it. Once per engine.
void installPhysics(Engine& engine);

} // namespace platform
