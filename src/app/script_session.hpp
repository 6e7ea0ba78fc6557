// A script read from a stream as it comes (`--script -`), so a program can
// drive the game: each line runs as soon as it is read, its `print` lines
// go out at once, and then one sync line tells the driver the line is done:
//
//   ok N          line N (counted from 1, blank and comment lines too) ran
//   fail N: why   line N failed (a bad line, a check that did not hold);
//                 the run goes on, the driver decides what follows
//
// Every `print` line is a JSON object ("{" first); a sync line never is.
// The session ends at the end of the input or when the game quits.
#pragma once

#include <iosfwd>
#include <string>

namespace platform::app {

class ScriptRunner;

// Whether every line passed. A failure also goes to `errors` as a script
// file's would, under the name `file`.
bool runScriptSession(ScriptRunner& runner, std::istream& in, std::ostream& out, std::ostream& errors,
                      const std::string& file);

} // namespace platform::app
