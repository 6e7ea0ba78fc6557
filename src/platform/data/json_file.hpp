// Reading one data file as JSON. The two errors that come before any object
// exists name the file only: a missing file, and malformed JSON (with the
// line and column where the parser stopped).
#pragma once

#include "platform/base/value.hpp"

#include <string>

namespace platform {

// Throws LoadError "<file>: missing file" or "<file>:<line>:<col>: malformed JSON: ...".
Value readJsonFile(const std::string& file);

} // namespace platform
