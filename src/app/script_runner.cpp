#include "app/script_runner.hpp"

#include "app/game_setup.hpp"
#include "app/game_state.hpp"
#include "app/log_recorder.hpp"
#include "app/object_state.hpp"
#include "app/target_resolver.hpp"
#include "platform/base/log.hpp"
#include "platform/host/scripted_host.hpp"
#include "platform/input/input.hpp"
#include "platform/input/pointer_hit.hpp"
#include "platform/render/renderer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <sstream>

namespace platform::app {
namespace {

// The pointer the script drives: the first finger (or the mouse).
constexpr int kPointer = 0;

std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

std::string secondsText(float s) {
    std::ostringstream out;
    out << s << " s";
    return out.str();
}

} // namespace

ScriptRunner::ScriptRunner(Game& game, LogRecorder& log, std::ostream& out, int fps)
    : game_(game), log_(log), out_(out), fps_(fps), dt_(1.0f / static_cast<float>(fps)) {}

std::optional<ScriptError> ScriptRunner::runOne(const ScriptLine& line) {
    try {
        runLine(line);
    } catch (const Failure& f) {
        return ScriptError{line.number, line.text, f.message};
    } catch (const std::exception& e) {
        return ScriptError{line.number, line.text, std::string("the game failed: ") + e.what()};
    }
    return std::nullopt;
}

std::optional<ScriptError> ScriptRunner::run(const Script& script) {
    for (std::size_t i = 0; i < script.lines.size(); ++i) {
        const ScriptLine& line = script.lines[i];
        if (auto failed = runOne(line)) return failed;
        if (game_.quitRequested() && i + 1 < script.lines.size())
            return ScriptError{line.number, line.text, "the game quit here, before the end of the script"};
    }
    return std::nullopt;
}

bool ScriptRunner::gameQuit() const {
    return game_.quitRequested();
}

void ScriptRunner::runLine(const ScriptLine& line) {
    std::visit([this](const auto& c) { exec(c); }, line.command);
}

void ScriptRunner::step(bool draw) {
    log_.beginFrame();
    if (frame_)
        frame_(dt_, draw);
    else
        game_.engine().step(dt_, draw);
    ++frames_;
    // Scripts see the host's calls in the log; the host's own record of
    // them would only grow over a long run.
    if (ScriptedHost* host = game_.scriptedHost()) host->clearCalls();
}

long long ScriptRunner::framesFor(float seconds) const {
    // The parser bounds the seconds; the count is wide so it never wraps.
    return std::llround(static_cast<double>(seconds) * fps_);
}

void ScriptRunner::stepFrames(long long n) {
    for (long long i = 0; i < n && !game_.quitRequested(); ++i)
        step();
}

Vec2 ScriptRunner::pointOf(const ScriptTarget& target) {
    Resolution r = resolveTarget(game_.engine(), target, [this] { return gameState(game_.engine()); });
    if (!r.target) throw Failure{r.error};
    if (!r.target->screen) throw Failure{"there is no main camera to see '" + target.text + "' through"};
    return *r.target->screen;
}

void ScriptRunner::press(Vec2 at) {
    if (held_) throw Failure{"the pointer is already held; release it first"};
    pointer_ = at;
    held_ = true;
    game_.input().pointerDown(kPointer, at);
    step();
}

void ScriptRunner::lift() {
    if (!held_) throw Failure{"nothing is held"};
    held_ = false;
    game_.input().pointerUp(kPointer, pointer_);
    step();
}

void ScriptRunner::glide(Vec2 to, float seconds) {
    const Vec2 from = pointer_;
    const long long n = std::max(1LL, framesFor(seconds));
    for (long long i = 1; i <= n; ++i) {
        float k = static_cast<float>(static_cast<double>(i) / static_cast<double>(n));
        pointer_ = from + (to - from) * k;
        game_.input().pointerMove(kPointer, pointer_);
        step();
    }
}

void ScriptRunner::exec(const cmd::Wait& c) {
    stepFrames(framesFor(c.seconds));
}

std::optional<std::size_t> ScriptRunner::unmatchedLine(const std::string& text) const {
    for (std::size_t from = waitLogFrom_;;) {
        auto at = log_.findFrom(from, text);
        if (!at || !matched_.count(*at)) return at;
        from = *at + 1;
    }
}

void ScriptRunner::exec(const cmd::WaitLog& c) {
    // A line logged in or after the frame of the previous wait-log's match
    // counts, even one logged during the input commands before this line;
    // lines logged in one frame come in no order a script can know, so the
    // earlier lines of that frame count too, but no line is matched twice.
    const long long limit = framesFor(c.timeout);
    for (long long waited = 0;; ++waited) {
        if (auto at = unmatchedLine(c.text)) {
            matched_.insert(*at);
            waitLogFrom_ = std::max(waitLogFrom_, log_.frameStartOf(*at));
            // Lines before here are never looked at again.
            matched_.erase(matched_.begin(), matched_.lower_bound(std::max(waitLogFrom_, log_.firstKept())));
            return;
        }
        if (waited >= limit)
            throw Failure{"no log line containing " + quoted(c.text) + " within " + secondsText(c.timeout)};
        if (game_.quitRequested()) throw Failure{"the game quit while waiting for " + quoted(c.text)};
        step();
    }
}

void ScriptRunner::exec(const cmd::Tap& c) {
    press(pointOf(c.target));
    lift();
}

void ScriptRunner::exec(const cmd::Drag& c) {
    Vec2 from = pointOf(c.from);
    press(from);
    // The end is found once the press has happened: pressing may move things.
    glide(pointOf(c.to), c.seconds);
    lift();
}

void ScriptRunner::exec(const cmd::Hold& c) {
    press(pointOf(c.target));
}

void ScriptRunner::exec(const cmd::Move& c) {
    glide(pointOf(c.target), c.seconds);
}

void ScriptRunner::exec(const cmd::Release&) {
    lift();
}

void ScriptRunner::exec(const cmd::Circle& c) {
    const Vec2 centre = pointOf(c.target);
    auto at = [&](float turnsDone) {
        float a = 2.0f * std::numbers::pi_v<float> * turnsDone;
        return Vec2{centre.x + c.radius * std::cos(a), centre.y + c.radius * std::sin(a)};
    };
    const bool pressHere = !held_;
    if (pressHere) press(at(0));
    const long long n = std::max(1LL, framesFor(c.seconds));
    for (long long i = 1; i <= n; ++i) {
        pointer_ = at(c.turns * static_cast<float>(static_cast<double>(i) / static_cast<double>(n)));
        game_.input().pointerMove(kPointer, pointer_);
        step();
    }
    if (pressHere) lift();
}

void ScriptRunner::exec(const cmd::Key& c) {
    switch (c.key) {
    case cmd::KeyKind::Back: // a press and release
        game_.input().backKey();
        game_.input().backKeyUp();
        break;
    case cmd::KeyKind::Pause:
        game_.engine().applicationPause(true);
        break;
    case cmd::KeyKind::Resume:
        game_.engine().applicationPause(false);
        break;
    }
    step();
}

void ScriptRunner::exec(const cmd::Host& c) {
    ScriptedHost* host = game_.scriptedHost();
    if (!host) throw Failure{"this run has no scripted host"};
    host->send(c.operation, c.argument);
    step(); // delivered at the start of this frame
}

void ScriptRunner::exec(const cmd::Shot& c) {
    Renderer* renderer = game_.renderer();
    if (!renderer) throw Failure{"this run does not draw"};
    // The frame as it stands: drawing it moves the game on by nothing.
    renderer->draw(game_.engine());
    if (!renderer->writePng(c.file)) throw Failure{"cannot write the picture " + quoted(c.file)};
}

void ScriptRunner::printLine(const Value& v) {
    out_ << v.dump(-1, ' ', false, Value::error_handler_t::replace) << '\n' << std::flush;
}

ResolvedTarget ScriptRunner::shown(const ScriptTarget& target) {
    Resolution r = resolveTarget(game_.engine(), target, [this] { return gameState(game_.engine()); });
    if (!r.target) throw Failure{r.error};
    ResolvedTarget s = *r.target;
    // A screen point shows what a tap there would reach.
    if (!s.object && s.screen) s.object = topHit(game_.engine(), pointerWorld(game_.engine(), *s.screen));
    return s;
}

void ScriptRunner::printShown(const ResolvedTarget& s) {
    if (s.object) {
        printLine(objectState(game_.engine(), *s.object));
        return;
    }
    Value v = Value::object();
    v["screen"] = *s.screen;
    printLine(v);
}

void ScriptRunner::printTree(const SceneObject& o) {
    if (o.destroyed()) return;
    printLine(objectState(game_.engine(), o));
    for (auto& child : o.children())
        printTree(*child);
}

void ScriptRunner::exec(const cmd::PrintTarget& c) {
    printShown(shown(c.target));
}

void ScriptRunner::exec(const cmd::PrintTree& c) {
    if (!c.target) {
        for (auto& root : game_.engine().roots())
            printTree(*root);
        return;
    }
    ResolvedTarget s = shown(*c.target);
    if (s.object)
        printTree(*s.object);
    else
        printShown(s); // a point over nothing: the point alone
}

void ScriptRunner::exec(const cmd::PrintState&) {
    printLine(gameState(game_.engine()));
}

void ScriptRunner::exec(const cmd::ExpectLog& c) {
    if (!log_.anyContains(c.text)) throw Failure{"no log line so far contains " + quoted(c.text)};
}

void ScriptRunner::exec(const cmd::ExpectNoLog& c) {
    // Whole words only: "MUTE" is not found in "UNMUTE".
    if (auto line = log_.anyContainingWords(c.text))
        throw Failure{"a log line contains " + quoted(c.text) + ": " + *line};
}

} // namespace platform::app
