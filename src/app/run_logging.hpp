// The log options both programs share: --no-log and --log FILE.
#pragma once

#include "app/app_options.hpp"

namespace platform::app {

// False (with the reason on stderr) when the log file cannot be opened.
bool setUpLogging(const AppOptions& options);

} // namespace platform::app
