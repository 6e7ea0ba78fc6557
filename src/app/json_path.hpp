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
// value (2 matches 2.0) or by a name given to that number, booleans as
// true / false, null as null; anything else by its JSON text.
bool valueMatchesText(const Value& actual, const std::string& expected);

// Names that stand for numbers when a number is compared with text: the
// game's enumerations print by name in some places ("star") and by number
// in others (a field holding 2). Names must be unique.
void addValueName(const std::string& name, double value);

// Two values, numbers by value.
bool valuesMatch(const Value& a, const Value& b);

} // namespace platform::app
