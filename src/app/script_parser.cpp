/*
 * Turns script text into typed commands, one line at a time. A line is split into tokens, its
 * first token picks the command, and a LineReader checks and converts the rest. Faults inside a
 * line travel as a thrown LineError, which parseScriptLine turns into a ScriptError with the
 * number and text, so callers get results and not that exception. Reading a whole script stops at
 * the first fault and then returns no commands at all.
 */
#include "app/script_parser.hpp"

#include "app/script_tokens.hpp"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace platform::app {
namespace {

// Thrown while reading one line; becomes a ScriptError with the line.
struct LineError {
    std::string message;
};

// Typed access to one line's tokens, with arguments counted from 0 after the verb. The token list
// must not be empty, since verb() and argCount() rely on the first one. Call expectArgs before
// arg(), which does no bounds check, and has() before an optional argument.
class LineReader {
public:
    LineReader(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    const std::string& verb() const { return tokens_[0].text; }
    std::size_t argCount() const { return tokens_.size() - 1; }

    void expectArgs(std::size_t min, std::size_t max, const char* usage) const {
        if (argCount() < min || argCount() > max) throw LineError{std::string("usage: ") + usage};
    }
    const Token& arg(std::size_t i) const { return tokens_[i + 1]; }
    bool has(std::size_t i) const { return i + 1 < tokens_.size(); }

    // Refuses negative values and anything above the limit; exactly 1000000 still passes.
    float seconds(std::size_t i, const char* what) const {
        float v = number(i, what, false);
        if (v > kMaxScriptSeconds)
            throw LineError{std::string(what) + " '" + arg(i).text + "' is too long (at most 1000000 s)"};
        return v;
    }
    float number(std::size_t i, const char* what, bool mayBeNegative = true) const {
        const std::string& s = arg(i).text;
        char* end = nullptr;
        float v = std::strtof(s.c_str(), &end);
        // The whole word must be a number, so "2x" fails because strtof stops at the x. The empty
        // check is needed since there the end equals the start and would look fully read. A value
        // too big for a float comes back infinite and is refused, as is a quoted number.
        if (s.empty() || arg(i).quoted || end != s.c_str() + s.size() || !std::isfinite(v) ||
            (!mayBeNegative && v < 0))
            throw LineError{std::string("bad ") + what + " '" + s + "'"};
        return v;
    }
    // Rethrows the target parser's own message, so it reaches the user with the line it belongs
    // to.
    ScriptTarget target(std::size_t i) const {
        auto t = parseTarget(arg(i).text);
        if (!t.target) throw LineError{t.error};
        return *t.target;
    }

private:
    std::vector<Token> tokens_;
};

// Each branch checks the argument count before touching an argument. Optional arguments left out
// keep the defaults of the cmd structs, such as 30 s for wait-log and 0.5 s for drag. A new
// command needs a branch here, a struct in the Command variant and an exec in the runner.
Command readCommand(const LineReader& r) {
    const std::string& v = r.verb();
    if (v == "wait") {
        r.expectArgs(1, 1, "wait SECONDS");
        return cmd::Wait{r.seconds(0, "seconds")};
    }
    if (v == "wait-log") {
        r.expectArgs(1, 2, "wait-log \"text\" [TIMEOUT]");
        cmd::WaitLog w{r.arg(0).text};
        if (r.has(1)) w.timeout = r.seconds(1, "timeout");
        // An empty text would be contained in any log line, so the wait would mean nothing.
        if (w.text.empty()) throw LineError{"the text to wait for is empty"};
        return w;
    }
    if (v == "tap") {
        r.expectArgs(1, 1, "tap TARGET");
        return cmd::Tap{r.target(0)};
    }
    if (v == "drag") {
        r.expectArgs(2, 3, "drag FROM TO [SECONDS]");
        cmd::Drag d{r.target(0), r.target(1)};
        if (r.has(2)) d.seconds = r.seconds(2, "seconds");
        return d;
    }
    if (v == "hold") {
        r.expectArgs(1, 1, "hold TARGET");
        return cmd::Hold{r.target(0)};
    }
    if (v == "move") {
        r.expectArgs(1, 2, "move TARGET [SECONDS]");
        cmd::Move m{r.target(0)};
        if (r.has(1)) m.seconds = r.seconds(1, "seconds");
        return m;
    }
    if (v == "release") {
        r.expectArgs(0, 0, "release");
        return cmd::Release{};
    }
    if (v == "circle") {
        r.expectArgs(2, 4, "circle TARGET RADIUS [TURNS] [SECONDS]");
        // The radius goes through seconds() and so cannot be negative. Turns go through number()
        // and may be: -1 runs the circle once the other way round.
        cmd::Circle c{r.target(0), r.seconds(1, "radius")};
        if (r.has(2)) c.turns = r.number(2, "turns");
        if (r.has(3)) c.seconds = r.seconds(3, "seconds");
        return c;
    }
    if (v == "key") {
        r.expectArgs(1, 1, "key back|pause|resume");
        const std::string& k = r.arg(0).text;
        if (k == "back") return cmd::Key{cmd::KeyKind::Back};
        if (k == "pause") return cmd::Key{cmd::KeyKind::Pause};
        if (k == "resume") return cmd::Key{cmd::KeyKind::Resume};
        throw LineError{"unknown key '" + k + "' (back, pause or resume)"};
    }
    // `pause` and `resume` also stand alone, as the application events they are.
    if (v == "pause" || v == "resume") {
        r.expectArgs(0, 0, v == "pause" ? "pause" : "resume");
        return cmd::Key{v == "pause" ? cmd::KeyKind::Pause : cmd::KeyKind::Resume};
    }
    if (v == "host") {
        r.expectArgs(1, 2, "host OPERATION [ARGUMENT]");
        cmd::Host h{r.arg(0).text, std::nullopt};
        // Only the operation must be unquoted; the argument may be quoted, for instance to hold
        // spaces.
        if (h.operation.empty() || r.arg(0).quoted) throw LineError{"the operation is a plain name"};
        if (r.has(1)) h.argument = r.arg(1).text;
        return h;
    }
    if (v == "shot") {
        r.expectArgs(1, 1, "shot FILE");
        if (r.arg(0).text.empty()) throw LineError{"the file name is empty"};
        return cmd::Shot{r.arg(0).text};
    }
    if (v == "print") {
        const char* usage = "print TARGET | print tree [TARGET] | print state";
        // Two arguments are let through here for `print tree TARGET`; once tree is ruled out, the
        // second check narrows the count to one.
        r.expectArgs(1, 2, usage);
        // The words are keywords only unquoted: `print "tree"` is an object named tree.
        auto word = [&](const char* w) { return r.arg(0).text == w && !r.arg(0).quoted; };
        if (word("tree")) return cmd::PrintTree{r.has(1) ? std::optional(r.target(1)) : std::nullopt};
        r.expectArgs(1, 1, usage);
        if (word("state")) return cmd::PrintState{};
        return cmd::PrintTarget{r.target(0)};
    }
    if (v == "expect-log" || v == "expect-no-log") {
        r.expectArgs(1, 1, v == "expect-log" ? "expect-log \"text\"" : "expect-no-log \"text\"");
        const std::string& text = r.arg(0).text;
        if (text.empty()) throw LineError{"the text is empty"};
        if (v == "expect-log") return cmd::ExpectLog{text};
        return cmd::ExpectNoLog{text};
    }
    throw LineError{"unknown command '" + v + "'"};
}

} // namespace

// The order of the checks matters: a tokenizer error comes first, then the empty line, and only
// then is the first token looked at. When the tokenizer gives no code text, the error shows the
// raw line instead.
ParsedLine parseScriptLine(std::string_view text, int number) {
    TokenizedLine t = tokenizeLine(text);
    if (!t.error.empty())
        return {std::nullopt, ScriptError{number, t.code.empty() ? std::string(text) : t.code, t.error}};
    if (t.tokens.empty()) return {};
    if (t.tokens[0].quoted)
        return {std::nullopt, ScriptError{number, t.code, "a line starts with a command, not a text"}};
    try {
        // The tokens are moved away, but t.code is copied, so the handler below can still quote
        // it.
        return {ScriptLine{number, t.code, readCommand(LineReader(std::move(t.tokens)))}, std::nullopt};
    } catch (const LineError& e) {
        return {std::nullopt, ScriptError{number, t.code, e.message}};
    }
}

ParsedScript parseScript(const std::string& source, const std::string& file) {
    Script script;
    script.file = file;
    std::istringstream in(source);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ParsedLine parsed = parseScriptLine(line, ++number);
        if (parsed.error) return {std::nullopt, std::move(parsed.error)};
        if (parsed.line) script.lines.push_back(std::move(*parsed.line));
    }
    return {std::move(script), std::nullopt};
}

ParsedScript readScriptFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, ScriptError{0, {}, "cannot read the script"}};
    std::ostringstream buf;
    // An empty file leaves buf empty, which parses as a script with no lines and is not an error.
    buf << in.rdbuf();
    return parseScript(buf.str(), path);
}

std::string formatScriptError(const std::string& file, const ScriptError& e) {
    if (e.line == 0) return file + ": " + e.message;
    return file + ":" + std::to_string(e.line) + ": " + e.text + ": " + e.message;
}

} // namespace platform::app
