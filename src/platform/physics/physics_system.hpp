// Trigger contacts, once per physics step, after the per-step calls.
//
// A pair of active and enabled shape colliders is in contact while their
// shapes overlap, at least one of them is a trigger and at least one moves
// with a body that is switched on. A collider whose own body is switched
// off takes no part at all, and two colliders of one body never touch each
// other. Two solid (non-trigger) colliders report nothing: there are no
// collisions, only triggers.
//
// Enter comes on the first step of a contact, stay on each later one, exit
// on the first step it no longer holds: apart, or a collider, body or
// object switched off or destroyed. A collider or object switched off and
// on again between two steps still ends its contacts, and new ones begin.
// A destroyed side gets nothing; the other side still gets its exit.
//
// Contacts are found first and delivered after, ends before the rest, so
// handlers may move, switch off or destroy anything. The work buffers are
// kept between steps: a step allocates nothing once the scene settles.
// A grid over the bounding boxes finds the pairs worth testing, and
// contacts are found by their pair, so a step grows with the colliders and
// their contacts, not with their square. Contacts are still reported
// in the order of the colliders' registration.
#pragma once

#include "platform/core/engine_system.hpp"
#include "platform/core/ref.hpp"
#include "platform/physics/geometry.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

class Body;
class Collider;
class Component;
class ContactHandler;
class SceneObject;
class ShapeCollider;

class PhysicsSystem : public EngineSystem {
public:
    void physicsStep(Engine& engine) override;

    // Shape colliders call these as they become, and stop being, active
    // and enabled.
    void add(ShapeCollider& collider);
    void remove(ShapeCollider& collider);

    // Contacts as of the last step.
    std::size_t contactCount() const;
    bool touching(const Collider& a, const Collider& b) const;

private:
    enum class Phase { Enter, Stay, Exit };

    struct Entry {
        ShapeCollider* collider;
        Body* body; // null: static
        WorldShape shape;
    };
    struct Side {
        Ref<Collider> collider;
        Ref<SceneObject> bodyObject; // set when the body sits on an ancestor
        std::string name, tag;       // kept for the exit after it is gone
    };
    struct Pair {
        Side a, b;
        bool touched = false;
        bool broken = false; // a collider was switched off since the last step
    };
    struct Event {
        Phase phase;
        std::size_t pair;
    };

    void gather();
    void detect();
    void deliverContact(const Pair& pair, Phase phase);
    void deliverTo(const Side& self, const Side& other, Phase phase);
    std::size_t findPair(const Collider* a, const Collider* b) const;
    static void fill(Side& side, const Entry& entry);
    static std::pair<const void*, const void*> keyOf(const Collider* a, const Collider* b);
    struct KeyHash {
        std::size_t operator()(const std::pair<const void*, const void*>& k) const;
    };
    void reindexPairs();
    void broadPhase();

    std::vector<Ref<ShapeCollider>> colliders_;
    std::vector<Entry> entries_;
    std::vector<Vec2> points_;
    std::vector<Pair> pairs_;
    // Unbroken pairs by their two colliders.
    std::unordered_map<std::pair<const void*, const void*>, std::size_t, KeyHash> pairIndex_;
    struct InCell {
        std::uint64_t cell; // the grid cell's column and row, packed
        std::size_t entry;
        bool operator<(const InCell& o) const { return cell < o.cell; }
    };
    std::vector<InCell> cells_;                             // each box in each grid cell it covers
    std::vector<std::size_t> big_;                          // boxes over many cells, in entry order
    std::vector<std::pair<std::size_t, std::size_t>> near_; // entry pairs whose boxes overlap
    std::vector<Event> events_;
    std::vector<std::pair<Ref<Component>, ContactHandler*>> handlers_;
};

} // namespace platform
