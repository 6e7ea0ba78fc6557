// The dynamic value of data files, operation arguments and printed state:
// a JSON value. Also the JSON forms of the small math types.
#pragma once

#include "platform/base/math.hpp"

#include <nlohmann/json.hpp>

namespace platform {

using Value = nlohmann::json;

// Vectors read from [x, y(, z)] or {"x":..,"y":..(,"z":..)}; colours from
// [r, g, b(, a)], {"r":..}, or "#rrggbb(aa)". Written as arrays.
void to_json(Value& j, const Vec2& v);
void from_json(const Value& j, Vec2& v);
void to_json(Value& j, const Vec3& v);
void from_json(const Value& j, Vec3& v);
void to_json(Value& j, const Color& c);
void from_json(const Value& j, Color& c);
void to_json(Value& j, const Rect& r);
void from_json(const Value& j, Rect& r);

// Whether v holds arrays or objects more than `levels` deep (a number is 0
// deep, [1] is 1). Copying or printing a Value recurses once per level, so a
// reader checks this before it keeps a value that data nested on purpose.
bool nestsDeeperThan(const Value& v, std::size_t levels);

} // namespace platform
