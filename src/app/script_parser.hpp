// Reads a headless script into commands. A script file is read whole
// before anything runs, so a typo on the last line fails at once, not after
// a minute of play; a session (script_session.hpp) reads line by line.
#pragma once

#include "app/script.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace platform::app {

struct ScriptError {
    int line = 0;     // 0: the file itself (could not be read)
    std::string text; // the line as written
    std::string message;
};

struct ParsedScript {
    std::optional<Script> script;
    std::optional<ScriptError> error;
};

// The longest time a script line may step (wait, a timeout, a gesture):
// about eleven days of game time, so a frame count never overflows at any
// frame rate the runner takes.
inline constexpr float kMaxScriptSeconds = 1'000'000.0f;

// One line: its command, its fault, or neither for a blank or comment line.
struct ParsedLine {
    std::optional<ScriptLine> line;
    std::optional<ScriptError> error;
};
ParsedLine parseScriptLine(std::string_view text, int number);

// `file` only names the script in messages.
ParsedScript parseScript(const std::string& source, const std::string& file);
ParsedScript readScriptFile(const std::string& path);

// "script.txt:12: tap Foo: unknown target" — the shape of every failure.
std::string formatScriptError(const std::string& file, const ScriptError& e);

} // namespace platform::app
