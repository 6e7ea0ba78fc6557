// Who receives a pointer event, and delivering it.
//
// An event of one kind goes to the nearest object, from the hit object up
// through its ancestors, that has an active-enabled component handling that
// kind; every such component on that object receives it, and it goes no
// further up. Delivery collects the handlers first and checks each again
// just before its call, so a callback may destroy, deactivate or move
// anything (itself included) without the others tripping over it.
#pragma once

#include "platform/view/pointer.hpp"

#include <cstdint>

namespace platform {

// Still present and active: not destroyed, and active up to its root.
bool pointerTargetAlive(const SceneObject* o);

// Does this object handle any of the kinds in `kinds` right now?
bool handlesPointer(const SceneObject& o, std::uint32_t kinds);

// From `hit` up, the first object handling any of `kinds` (nullptr if none).
SceneObject* nearestPointerHandler(SceneObject* hit, std::uint32_t kinds);

// Calls the `kind` callback of every handler on `target`; nothing if the
// target is gone. A failing callback is logged and the rest still run.
void sendPointerEvent(SceneObject* target, PointerEventKind kind, PointerEvent& event);

} // namespace platform
