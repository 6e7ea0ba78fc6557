/*
 * Finds the object that should receive a pointer event and calls its handlers. Lookup and delivery
 * share liveHandler(), so a component disabled between the two is passed over. InputSystem looks
 * receivers up once at the press and may send to them much later, which is why delivery checks
 * them again.
 */
#include "platform/input/pointer_targets.hpp"

#include "platform/core/component.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene_object.hpp"

#include <vector>

namespace platform {
namespace {

PointerHandler* liveHandler(Component* c, std::uint32_t kinds) {
    if (!c || !c->isActiveAndEnabled()) return nullptr;
    auto* h = dynamic_cast<PointerHandler*>(c);
    // One shared bit is enough, so an object that handles just part of a set of kinds is still
    // chosen for the set.
    return h && (h->pointerEvents() & kinds) ? h : nullptr;
}

// The name labels the call for Engine::guarded.
const char* callbackName(PointerEventKind kind) {
    switch (kind) {
    case PointerDown:
        return "onPointerDown";
    case PointerUp:
        return "onPointerUp";
    case PointerClick:
        return "onPointerClick";
    case BeginDrag:
        return "onBeginDrag";
    case Drag:
        return "onDrag";
    case EndDrag:
        return "onEndDrag";
    case PointerEnter:
        return "onPointerEnter";
    case PointerExit:
        return "onPointerExit";
    }
    return "pointer event";
}

void call(PointerHandler& h, PointerEventKind kind, PointerEvent& e) {
    switch (kind) {
    case PointerDown:
        h.onPointerDown(e);
        break;
    case PointerUp:
        h.onPointerUp(e);
        break;
    case PointerClick:
        h.onPointerClick(e);
        break;
    case BeginDrag:
        h.onBeginDrag(e);
        break;
    case Drag:
        h.onDrag(e);
        break;
    case EndDrag:
        h.onEndDrag(e);
        break;
    case PointerEnter:
        h.onPointerEnter(e);
        break;
    case PointerExit:
        h.onPointerExit(e);
        break;
    }
}

} // namespace

bool pointerTargetAlive(const SceneObject* o) {
    return o && o->inPlay();
}

bool handlesPointer(const SceneObject& o, std::uint32_t kinds) {
    for (auto& c : o.components())
        if (liveHandler(c.get(), kinds)) return true;
    return false;
}

SceneObject* nearestPointerHandler(SceneObject* hit, std::uint32_t kinds) {
    // The search starts with the hit object itself. A child that handles clicks alone, inside a
    // ScrollView, receives the click, while the search for drag kinds passes it and stops at the
    // ScrollView.
    for (SceneObject* o = hit; o; o = o->parent())
        if (handlesPointer(*o, kinds)) return o;
    return nullptr;
}

void sendPointerEvent(SceneObject* target, PointerEventKind kind, PointerEvent& event) {
    if (!pointerTargetAlive(target)) return;
    // Refs to a snapshot of the components, because a callback may add or remove components and
    // upset a loop over the live list.
    std::vector<Ref<Component>> handlers;
    for (auto& c : target->components())
        if (liveHandler(c.get(), kind)) handlers.emplace_back(c.get());
    for (auto& ref : handlers) {
        Component* c = ref.get();
        // An earlier callback may have destroyed or disabled this component or changed the kinds
        // it handles.
        PointerHandler* h = liveHandler(c, kind);
        if (!h || !pointerTargetAlive(&c->object())) continue;
        Engine::guarded(*c, callbackName(kind), [&] { call(*h, kind, event); });
    }
}

} // namespace platform
