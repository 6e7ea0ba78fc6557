// Components in data: one COMPONENT of an object ({"type": "Name",
// "enabled"?, <fields>...}), and the field values of a component that
// already exists (an override inside a template instance). Both read each
// field with its class's described codec.
#pragma once

#include "platform/base/value.hpp"
#include "platform/core/load_context.hpp"

#include <string>

namespace platform {

class Component;
class SceneObject;
struct ClassInfo;

// Adds the component that `j` describes to `o`; `index` is its place in the
// object's list, for messages. Throws LoadError.
void readComponent(const Value& j, SceneObject& o, LoadContext& ctx, std::size_t index);

// Sets `enabled` and the described fields that `fields` holds (every key
// but those equal to `skipKey`). Error fields are `fieldPrefix` +
// "<Type>.<field>". Throws LoadError.
void readComponentFields(const Value& fields, Component& c, const ClassInfo& info, LoadContext& ctx,
                         const std::string& fieldPrefix = {}, std::string_view skipKey = {});

} // namespace platform
