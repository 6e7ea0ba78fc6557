// The keys that place an object, shared by a plain object, a template
// instance's root and an override of an object inside an instance: tag,
// active, survives, rect (merged key by key), position, rotation, scale.
#pragma once

#include "platform/base/value.hpp"
#include "platform/core/load_context.hpp"

#include <string>

namespace platform {

class SceneObject;

bool readBool(const Value& v); // throws FieldError

// Reads those of the keys that `j` holds into `o`; other keys are the
// caller's. Error fields are `fieldPrefix` + the key ("rect.size" inside a
// rect). Throws LoadError.
void readPlacement(const Value& j, SceneObject& o, LoadContext& ctx, bool isRoot,
                   const std::string& fieldPrefix = {});

// An object whose components make a picture of its rectangle's size (text,
// masks, raw images) keeps rect.size within bounds::kPictureSide; called once
// its components and placement are read. Throws LoadError on `fieldPrefix`
// + "rect.size".
void checkPictureRect(const SceneObject& o, LoadContext& ctx, const std::string& fieldPrefix = {});

} // namespace platform
