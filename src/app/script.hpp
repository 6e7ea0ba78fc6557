// A headless script as data: one command per line, each with the line it
// came from so a failure can name it. Read by script_parser.hpp, run by
// script_runner.hpp.
#pragma once

#include "app/target.hpp"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform::app {

namespace cmd {
struct Wait {
    float seconds = 0;
};
struct WaitLog {
    std::string text;
    float timeout = 30;
};
struct Tap {
    ScriptTarget target;
};
struct Drag {
    ScriptTarget from, to;
    float seconds = 0.5f;
};
struct Hold {
    ScriptTarget target;
};
struct Move {
    ScriptTarget target;
    float seconds = 0;
};
struct Release {};
struct Circle {
    ScriptTarget target;
    float radius = 0;
    float turns = 1;
    float seconds = 1;
};
enum class KeyKind { Back, Pause, Resume };
struct Key {
    KeyKind key = KeyKind::Back;
};
struct Host {
    std::string operation;
    std::optional<std::string> argument;
};
struct Shot {
    std::string file;
};
struct PrintTarget {
    ScriptTarget target;
};
// The target and everything below it, active or not; without a target,
// every root.
struct PrintTree {
    std::optional<ScriptTarget> target;
};
struct PrintState {};
struct ExpectLog {
    std::string text;
};
struct ExpectNoLog {
    std::string text;
};
} // namespace cmd

using Command = std::variant<cmd::Wait, cmd::WaitLog, cmd::Tap, cmd::Drag, cmd::Hold, cmd::Move, cmd::Release,
                             cmd::Circle, cmd::Key, cmd::Host, cmd::Shot, cmd::PrintTarget, cmd::PrintTree,
                             cmd::PrintState, cmd::ExpectLog, cmd::ExpectNoLog>;

struct ScriptLine {
    int number = 0;   // 1-based line in the file
    std::string text; // the line as written, without its comment
    Command command;
};

struct Script {
    std::string file; // for messages
    std::vector<ScriptLine> lines;
};

} // namespace platform::app
