// What a script line points at, as written: screen pixels, a scene path, a
// field of the scene controller, or the first object carrying a component
// of a described type with a matching field. Parsed here; found in the
// running game by target_resolver.hpp.
#pragma once

#include "platform/base/math.hpp"

#include <optional>
#include <string>
#include <vector>

namespace platform::app {

// `[field.path=value]`; a value written `$a.b` is read from `print state`.
struct FieldCondition {
    std::string fieldPath; // dotted: the field's name, then keys into its value
    std::string value;
    bool fromState = false; // value holds the dotted path into the state
    friend bool operator==(const FieldCondition&, const FieldCondition&) = default;
};

struct ScriptTarget {
    enum class Kind { Point, Path, ControllerField, TypeQuery };
    Kind kind = Kind::Path;
    std::string text; // as written, for messages

    Vec2 point;                             // Point
    std::string path;                       // Path: the scene path; others: the path below the object found
    std::string name;                       // ControllerField: the field; TypeQuery: the type
    std::optional<int> index;               // ControllerField: an entry of a list field
    std::vector<FieldCondition> conditions; // TypeQuery: all must match
    std::string refField;                   // TypeQuery: `.field`, the object it refers to
    std::optional<int> refIndex;            // `.field[i]`
};

struct ParsedTarget {
    std::optional<ScriptTarget> target;
    std::string error;
};

ParsedTarget parseTarget(const std::string& text);

} // namespace platform::app
