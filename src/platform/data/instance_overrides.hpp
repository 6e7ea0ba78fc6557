// The "set" of a template instance: changes to the objects of the copied
// template, the way an editor lets an instanced scene's children be edited.
//
//   "set": {"":          {"Marker": {"hits": 2}},
//           "Lid":       {"active": false, "rect": {"size": [20, 20]}},
//           "Lid/0":     {"Everything": {"anchor": "Room/Shelf"}}}
//
// Keys are paths below the instance root ("" is the root; a segment of
// digits only is a child index). An entry holds placement keys (tag, active,
// position, rotation, scale, rect; not on the root, which the instance's own
// keys place) and component type names mapping to field values, read by
// the fields' codecs. References in an override resolve like every other
// reference of the file being read; those the template made keep pointing
// into the copy. Nothing can be added, renamed or removed.
#pragma once

#include "platform/base/value.hpp"
#include "platform/core/load_context.hpp"

namespace platform {

class SceneObject;

// `root` is the copied template; ctx.objectPath is the instance's path.
// Throws LoadError naming the object changed and the key that is wrong.
void applyOverrides(const Value& set, SceneObject& root, LoadContext& ctx);

} // namespace platform
