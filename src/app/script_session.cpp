/*
 * Reads commands from a stream and runs one before reading the next, so a driver can choose its
 * next line from the last answer. Parse errors and run errors end up in the same `failed`, so both
 * are reported alike.
 */
#include "app/script_session.hpp"

#include "app/script_parser.hpp"
#include "app/script_runner.hpp"

#include <algorithm>
#include <istream>
#include <ostream>

namespace platform::app {

bool runScriptSession(ScriptRunner& runner, std::istream& in, std::ostream& out, std::ostream& errors,
                      const std::string& file) {
    bool allPassed = true;
    int number = 0;
    // The quit check comes before the read, so a finished game does not block waiting for more
    // input.
    for (std::string text; !runner.gameQuit() && std::getline(in, text);) {
        ParsedLine parsed = parseScriptLine(text, ++number);
        std::optional<ScriptError> failed = std::move(parsed.error);
        if (parsed.line) failed = runner.runOne(*parsed.line);
        if (failed) {
            allPassed = false;
            errors << formatScriptError(file, *failed) << '\n' << std::flush;
            std::string why = failed->message;
            std::replace(why.begin(), why.end(), '\n', ' '); // one sync line, always
            out << "fail " << number << ": " << why << '\n' << std::flush;
        } else {
            out << "ok " << number << '\n' << std::flush;
        }
    }
    return allPassed;
}

} // namespace platform::app
