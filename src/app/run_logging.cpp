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

bool setUpWindowLogging(const AppOptions& options, const std::string& defaultFile) {
    Log::setStderr(options.noLog     ? StderrLines::None
                   : options.verbose ? StderrLines::All
                                     : StderrLines::Warnings);
    const std::string& file = options.logFile.value_or(defaultFile);
    if (Log::toFile(file, kWindowLogLimit)) return true;
    if (options.logFile) {
        std::fprintf(stderr, "pizza: cannot write the log file %s\n", file.c_str());
        return false;
    }
    // The game still plays; only the debug lines are lost.
    Log::warning("cannot write the log file " + file + "; the debug log is not kept");
    return true;
}

} // namespace platform::app
