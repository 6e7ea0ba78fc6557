// Where the debug log goes. Headless, every line goes to stderr (scripts and
// tests read it there) unless --no-log, and to --log FILE as well. In the
// window, a player's terminal sees warnings only; the lines go to a file of
// bounded size (--log FILE, else pizza.log beside the saved progress), and
// -v sends them to stderr too.
#pragma once

#include "app/app_options.hpp"

#include <cstddef>
#include <string>

namespace platform::app {

// Past this the window's log file moves aside and begins again.
inline constexpr std::size_t kWindowLogLimit = 4u << 20;

// Headless. False (with the reason on stderr) when the log file cannot be
// opened.
bool setUpLogging(const AppOptions& options);

// The window; `defaultFile` is used without --log. False only when the file
// --log names cannot be opened; the default one failing is a warning.
bool setUpWindowLogging(const AppOptions& options, const std::string& defaultFile);

} // namespace platform::app
