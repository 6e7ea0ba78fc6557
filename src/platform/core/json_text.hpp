// The text of a data file parsed as JSON, shared by every reader of data
// files (scenes and templates, animation controllers), so malformed text
// gets one kind of message wherever it is read.
#pragma once

#include "platform/base/value.hpp"

#include <string>
#include <string_view>

namespace platform {

// Throws LoadError "<file>:<line>:<col>: malformed JSON: ..." for text the
// parser stops in, and "<file>: malformed JSON: ..." for a number beyond
// what a double holds (the parser gives no place for it).
Value parseJsonText(std::string_view text, const std::string& file);

} // namespace platform
