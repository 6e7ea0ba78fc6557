// Builds one OBJECT of a scene or template file, with its components and
// children, as a detached tree (nothing wakes). Object and component
// references are left in the context as fix-ups, to run once the whole file
// is built. The formats are in docs/DATA_FORMAT.md and scene_loader.hpp.
#pragma once

#include "platform/base/value.hpp"
#include "platform/core/load_context.hpp"

#include <memory>
#include <string>

namespace platform {

class SceneObject;

// `index` is the object's place among its siblings, for messages about an
// object whose name cannot be read. Throws LoadError.
std::unique_ptr<SceneObject> readObject(const Value& j, LoadContext& ctx, const std::string& parentPath,
                                        std::size_t index, bool isRoot);

} // namespace platform
