#include "platform/physics/physics_system.hpp"

#include "platform/core/engine.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/contact_handler.hpp"
#include "platform/physics/shape_collider.hpp"

#include <algorithm>
#include <cmath>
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
        if (!p.broken && (p.a.collider.get() == &collider || p.b.collider.get() == &collider)) {
            p.broken = true;
            pairIndex_.erase(keyOf(p.a.collider.get(), p.b.collider.get()));
        }
}

std::pair<const void*, const void*> PhysicsSystem::keyOf(const Collider* a, const Collider* b) {
    const void* x = a;
    const void* y = b;
    return std::less<const void*>{}(x, y) ? std::pair{x, y} : std::pair{y, x};
}

std::size_t PhysicsSystem::KeyHash::operator()(const std::pair<const void*, const void*>& k) const {
    std::size_t h = std::hash<const void*>{}(k.first);
    return h ^ (std::hash<const void*>{}(k.second) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

void PhysicsSystem::reindexPairs() {
    pairIndex_.clear();
    for (std::size_t k = 0; k < pairs_.size(); ++k)
        if (!pairs_[k].broken) pairIndex_[keyOf(pairs_[k].a.collider.get(), pairs_[k].b.collider.get())] = k;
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
    const std::size_t before = pairs_.size();
    std::erase_if(pairs_, [](const Pair& p) { return !p.touched; });
    if (pairs_.size() != before) reindexPairs();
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

// Broad phase: the boxes go into the cells of a grid about as large as a
// box; two boxes can only overlap in a cell they share, and a pair is
// taken only in the cell holding the corner of its overlap, so once. Boxes
// spanning many cells are tested against all the others instead.
void PhysicsSystem::broadPhase() {
    near_.clear();
    // A handful are quicker tested pair by pair.
    if (entries_.size() <= 48) {
        for (std::size_t i = 0; i < entries_.size(); ++i)
            for (std::size_t j = i + 1; j < entries_.size(); ++j)
                if (boundsOverlap(entries_[i].shape, entries_[j].shape)) near_.emplace_back(i, j);
        return;
    }
    cells_.clear();
    big_.clear();
    float extent = 0;
    std::size_t counted = 0;
    for (const Entry& e : entries_) {
        const WorldShape& sh = e.shape;
        if (!std::isfinite(sh.lo.x) || !std::isfinite(sh.hi.x) || !std::isfinite(sh.lo.y) ||
            !std::isfinite(sh.hi.y))
            continue; // a box with no real extent meets nothing
        extent += std::max(sh.hi.x - sh.lo.x, sh.hi.y - sh.lo.y);
        ++counted;
    }
    if (counted == 0) return;
    // Twice a box's usual size: most boxes fall in one to four cells.
    const float cell = std::max(2 * extent / static_cast<float>(counted), 1e-3f);
    constexpr long long kMostCellsPerBox = 16;
    auto cellOf = [cell](float v) { return static_cast<long long>(std::floor(v / cell)); };
    auto key = [](long long x, long long y) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
               static_cast<std::uint32_t>(y);
    };
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const WorldShape& sh = entries_[i].shape;
        if (!std::isfinite(sh.lo.x) || !std::isfinite(sh.hi.x) || !std::isfinite(sh.lo.y) ||
            !std::isfinite(sh.hi.y))
            continue;
        const long long x0 = cellOf(sh.lo.x), x1 = cellOf(sh.hi.x), y0 = cellOf(sh.lo.y),
                        y1 = cellOf(sh.hi.y);
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMostCellsPerBox || x1 - x0 > kMostCellsPerBox ||
            y1 - y0 > kMostCellsPerBox) {
            big_.push_back(i);
            continue;
        }
        for (long long y = y0; y <= y1; ++y)
            for (long long x = x0; x <= x1; ++x)
                cells_.push_back({key(x, y), i});
    }
    std::sort(cells_.begin(), cells_.end());
    for (std::size_t start = 0; start < cells_.size();) {
        std::size_t end = start + 1;
        while (end < cells_.size() && cells_[end].cell == cells_[start].cell)
            ++end;
        for (std::size_t s = start; s < end; ++s)
            for (std::size_t t = s + 1; t < end; ++t) {
                const WorldShape& a = entries_[cells_[s].entry].shape;
                const WorldShape& b = entries_[cells_[t].entry].shape;
                if (!boundsOverlap(a, b)) continue;
                // The cell of the overlap's lower corner takes the pair.
                if (key(cellOf(std::max(a.lo.x, b.lo.x)), cellOf(std::max(a.lo.y, b.lo.y))) != cells_[s].cell)
                    continue;
                near_.emplace_back(std::min(cells_[s].entry, cells_[t].entry),
                                   std::max(cells_[s].entry, cells_[t].entry));
            }
        start = end;
    }
    for (std::size_t b : big_)
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (i == b || !boundsOverlap(entries_[b].shape, entries_[i].shape)) continue;
            // Two big ones meet once, from the first of them.
            if (std::binary_search(big_.begin(), big_.end(), i) && i < b) continue;
            near_.emplace_back(std::min(b, i), std::max(b, i));
        }
}

void PhysicsSystem::detect() {
    events_.clear();
    for (Pair& p : pairs_)
        p.touched = false;
    broadPhase();
    // In registration order, as the handlers have always heard them.
    std::sort(near_.begin(), near_.end());
    for (auto [i, j] : near_) {
        const Entry& a = entries_[i];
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
            pairIndex_[keyOf(a.collider, b.collider)] = k;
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

std::size_t PhysicsSystem::findPair(const Collider* a, const Collider* b) const {
    auto it = pairIndex_.find(keyOf(a, b));
    return it == pairIndex_.end() ? kNone : it->second;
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
