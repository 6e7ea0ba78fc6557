#include "platform/physics/physics_system.hpp"

#include "platform/core/engine.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/contact_handler.hpp"
#include "platform/physics/shape_collider.hpp"

#include <algorithm>
#include <limits>

namespace platform {
namespace {

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

// A side is gone once its collider or object is destroyed: it gets no calls
// and the other side sees it as null.
Collider* present(const Ref<Collider>& ref) {
    Collider* c = ref.get();
    return c && !c->object().destroyed() ? c : nullptr;
}

} // namespace

void PhysicsSystem::add(ShapeCollider& collider) {
    for (auto& ref : colliders_)
        if (ref.get() == &collider) return;
    colliders_.emplace_back(&collider);
}

void PhysicsSystem::remove(ShapeCollider& collider) {
    std::erase_if(colliders_, [&](const Ref<ShapeCollider>& ref) { return ref.get() == &collider; });
    for (auto& p : pairs_)
        if (p.a.collider.get() == &collider || p.b.collider.get() == &collider) p.broken = true;
}

std::size_t PhysicsSystem::contactCount() const {
    return static_cast<std::size_t>(
        std::count_if(pairs_.begin(), pairs_.end(), [](const Pair& p) { return !p.broken; }));
}

bool PhysicsSystem::touching(const Collider& a, const Collider& b) const {
    return findPair(&a, &b) != kNone;
}

void PhysicsSystem::physicsStep(Engine&) {
    gather();
    detect();
    // Ends first, so a handler leaving one target for another hears about
    // the old one before the new one.
    for (const Pair& p : pairs_)
        if (!p.touched) deliverContact(p, Phase::Exit);
    for (const Event& e : events_)
        deliverContact(pairs_[e.pair], e.phase);
    // A broken pair is never touched again, so it ends at the next step.
    std::erase_if(pairs_, [](const Pair& p) { return !p.touched; });
}

void PhysicsSystem::gather() {
    entries_.clear();
    points_.clear();
    std::erase_if(colliders_, [](const Ref<ShapeCollider>& ref) { return !ref; });
    for (auto& ref : colliders_) {
        ShapeCollider* c = ref.get();
        if (!c->isActiveAndEnabled()) continue;
        Body* body = c->attachedBody();
        if (body && !body->takesPart()) continue;
        WorldShape shape = c->worldShape(points_);
        if (shape.kind == WorldShape::Kind::Empty) continue;
        entries_.push_back({c, body, shape});
    }
}

void PhysicsSystem::detect() {
    events_.clear();
    for (Pair& p : pairs_)
        p.touched = false;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& a = entries_[i];
        for (std::size_t j = i + 1; j < entries_.size(); ++j) {
            const Entry& b = entries_[j];
            if (!a.collider->isTrigger && !b.collider->isTrigger) continue;
            if (!a.body && !b.body) continue;
            if (a.body == b.body) continue; // one body never touches itself
            if (!shapesOverlap(a.shape, points_, b.shape, points_)) continue;
            std::size_t k = findPair(a.collider, b.collider);
            Phase phase = Phase::Stay;
            if (k == kNone) {
                k = pairs_.size();
                pairs_.emplace_back();
                phase = Phase::Enter;
            }
            Pair& p = pairs_[k];
            p.touched = true;
            bool swapped = p.b.collider.get() == a.collider;
            fill(swapped ? p.b : p.a, a);
            fill(swapped ? p.a : p.b, b);
            events_.push_back({phase, k});
        }
    }
}

std::size_t PhysicsSystem::findPair(const Collider* a, const Collider* b) const {
    for (std::size_t k = 0; k < pairs_.size(); ++k) {
        const Pair& p = pairs_[k];
        if (p.broken) continue;
        const Collider* pa = p.a.collider.get();
        const Collider* pb = p.b.collider.get();
        if ((pa == a && pb == b) || (pa == b && pb == a)) return k;
    }
    return kNone;
}

void PhysicsSystem::fill(Side& side, const Entry& entry) {
    if (side.collider.get() != entry.collider) side.collider = Ref<Collider>(entry.collider);
    SceneObject& o = entry.collider->object();
    SceneObject* bodyObject = entry.body ? &entry.body->object() : nullptr;
    if (bodyObject == &o) bodyObject = nullptr;
    if (side.bodyObject.get() != bodyObject) side.bodyObject = Ref<SceneObject>(bodyObject);
    // Assigning equal text is skipped: no churn while a contact stays.
    if (side.name != o.name()) side.name = o.name();
    if (side.tag != o.tag) side.tag = o.tag;
}

void PhysicsSystem::deliverContact(const Pair& pair, Phase phase) {
    deliverTo(pair.a, pair.b, phase);
    deliverTo(pair.b, pair.a, phase);
}

void PhysicsSystem::deliverTo(const Side& self, const Side& other, Phase phase) {
    Collider* mine = present(self.collider);
    if (!mine) return;
    // The handlers are listed before any is called: a handler may add or
    // remove components.
    handlers_.clear();
    auto collect = [&](SceneObject& o) {
        for (auto& c : o.components())
            if (auto* h = dynamic_cast<ContactHandler*>(c.get())) handlers_.emplace_back(c.get(), h);
    };
    collect(mine->object());
    if (SceneObject* bo = self.bodyObject.get(); bo && !bo->destroyed()) collect(*bo);

    const char* what = phase == Phase::Enter  ? "onTriggerEnter"
                       : phase == Phase::Stay ? "onTriggerStay"
                                              : "onTriggerExit";
    for (auto& [ref, handler] : handlers_) {
        Component* comp = ref.get();
        if (!comp || !comp->isActiveAndEnabled()) continue;
        Contact contact;
        contact.collider = present(self.collider);
        if (!contact.collider) return; // this side went during an earlier call
        contact.otherCollider = present(other.collider);
        contact.otherObject = contact.otherCollider ? &contact.otherCollider->object() : nullptr;
        contact.otherName = other.name;
        contact.otherTag = other.tag;
        // One captured reference keeps the call inside std::function's
        // small buffer.
        struct Call {
            ContactHandler* handler;
            const Contact& contact;
            Phase phase;
        } call{handler, contact, phase};
        Engine::guarded(*comp, what, [&call] {
            switch (call.phase) {
            case Phase::Enter:
                call.handler->onTriggerEnter(call.contact);
                break;
            case Phase::Stay:
                call.handler->onTriggerStay(call.contact);
                break;
            case Phase::Exit:
                call.handler->onTriggerExit(call.contact);
                break;
            }
        });
    }
}

} // namespace platform
