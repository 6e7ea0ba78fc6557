// Reading into printed JSON values with dotted paths ("dough.name",
// "toppings.0.name": a digits-only key indexes a list), and comparing a
// value with the text a script wrote for it.
#pragma once

#include "platform/base/value.hpp"

#include <string>
#include <string_view>

namespace platform::app {

// nullptr when the path leads nowhere. An empty path is the value itself.
const Value* walkDotted(const Value& root, std::string_view dottedPath);

// Text in a script against a value: strings by their text, numbers by
// value (2 matches 2.0), booleans as true / false, null as null; anything
// else by its JSON text.
bool valueMatchesText(const Value& actual, const std::string& expected);

// Two values, numbers by value.
bool valuesMatch(const Value& a, const Value& b);

} // namespace platform::app
