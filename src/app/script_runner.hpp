// Runs a parsed script against a game on the engine's virtual clock: every
// frame steps exactly 1/fps seconds, and only `shot` frames draw. Input
// commands feed the pointer through the Input service and step at least one
// frame so their effect is seen; `print` writes one JSON line to `out`. The
// first failing line ends the run.
//
// Calls the game makes to the scripted host are logged as they happen,
// "host call: Class.method(args)", so scripts can check them with
// expect-log; `open url: ...` is logged the same way by the headless program.
#pragma once

#include "app/script.hpp"
#include "app/script_parser.hpp"
#include "app/target_resolver.hpp"

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <optional>
#include <set>
#include <string>

namespace platform::app {

class Game;
class LogRecorder;

class ScriptRunner {
public:
    ScriptRunner(Game& game, LogRecorder& log, std::ostream& out, int fps);

    // The failing line, or nothing when every line passed.
    std::optional<ScriptError> run(const Script& script);
    // One line: its failure, or nothing when it passed.
    std::optional<ScriptError> runOne(const ScriptLine& line);

    // One frame of 1/fps seconds.
    void step(bool draw = false);
    // How a frame is run (the window draws and presents each); by default
    // the engine steps, drawing when asked.
    using Frame = std::function<void(float dt, bool draw)>;
    void setFrame(Frame frame) { frame_ = std::move(frame); }
    std::size_t framesRun() const { return frames_; }
    bool gameQuit() const;

private:
    struct Failure {
        std::string message;
    };
    void runLine(const ScriptLine& line);
    void exec(const cmd::Wait& c);
    void exec(const cmd::WaitLog& c);
    void exec(const cmd::Tap& c);
    void exec(const cmd::Drag& c);
    void exec(const cmd::Hold& c);
    void exec(const cmd::Move& c);
    void exec(const cmd::Release& c);
    void exec(const cmd::Circle& c);
    void exec(const cmd::Key& c);
    void exec(const cmd::Host& c);
    void exec(const cmd::Shot& c);
    void exec(const cmd::PrintTarget& c);
    void exec(const cmd::PrintTree& c);
    void exec(const cmd::PrintState& c);
    void exec(const cmd::ExpectLog& c);
    void exec(const cmd::ExpectNoLog& c);

    Vec2 pointOf(const ScriptTarget& target);
    // The object `print` shows for a target: the one it names, or the one a
    // tap at its point would reach (none over nothing).
    ResolvedTarget shown(const ScriptTarget& target);
    void printShown(const ResolvedTarget& s);
    // The object and everything below it, depth first, active or not.
    void printTree(const SceneObject& o);
    void printLine(const Value& v);
    long long framesFor(float seconds) const;
    void stepFrames(long long n);
    // Moves the pointer from where it is to `to` over `seconds`, a frame at a time.
    void glide(Vec2 to, float seconds);
    void press(Vec2 at);
    void lift();
    // The first line from waitLogFrom_ on with the text that no wait-log took yet.
    std::optional<std::size_t> unmatchedLine(const std::string& text) const;

    Game& game_;
    LogRecorder& log_;
    std::ostream& out_;
    int fps_;
    float dt_;
    Frame frame_;
    std::size_t frames_ = 0;
    bool held_ = false;
    Vec2 pointer_{};
    std::size_t waitLogFrom_ = 0;   // wait-log looks at lines from here on
    std::set<std::size_t> matched_; // lines from waitLogFrom_ on that a wait-log took
};

} // namespace platform::app
