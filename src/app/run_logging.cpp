#include "app/run_logging.hpp"

#include "platform/base/log.hpp"

#include <cstdio>

namespace platform::app {

bool setUpLogging(const AppOptions& options) {
    if (options.logFile && !Log::toFile(*options.logFile)) {
        std::fprintf(stderr, "pizza: cannot write the log file %s\n", options.logFile->c_str());
        return false;
    }
    // Listeners (the script's checks) and the log file still get every line.
    if (options.noLog) Log::setStderr(false);
    return true;
}

} // namespace platform::app
