/*
 * Parses the written form of a target into a ScriptTarget without touching the game. A point is
 * tried first, then the first character picks the form: '@' for a controller field, '#' for a type
 * query, anything else for a scene path. A small cursor, Reader, consumes the two prefixed forms
 * piece by piece, and each piece is checked before the next is read. Failures carry the whole text
 * as written, so the message makes sense by itself.
 */
#include "app/target.hpp"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace platform::app {
namespace {

bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The whole string must be consumed, so `12px` is no number. strtof also reads `inf` and `nan`,
// which the finite check refuses.
std::optional<float> parseNumber(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Exactly one comma: `10,20` is a point, `10,20,30` is not, and `a,b` falls through to be read as
// a path.
std::optional<Vec2> parsePoint(const std::string& s) {
    auto comma = s.find(',');
    if (comma == std::string::npos || s.find(',', comma + 1) != std::string::npos) return std::nullopt;
    auto x = parseNumber(s.substr(0, comma));
    auto y = parseNumber(s.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return Vec2{*x, *y};
}

// Reads the text of the current target left to right.
class Reader {
public:
    // Keeps a reference, so the string must outlive the reader.
    explicit Reader(const std::string& s) : s_(s) {}
    bool atEnd() const { return i_ >= s_.size(); }
    // The '\0' at the end matches none of the characters asked for, so eat() needs no end check of
    // its own.
    char peek() const { return atEnd() ? '\0' : s_[i_]; }
    bool eat(char c) {
        if (peek() != c) return false;
        ++i_;
        return true;
    }
    std::string name() {
        std::size_t start = i_;
        while (!atEnd() && isNameChar(s_[i_]))
            ++i_;
        return s_.substr(start, i_ - start);
    }
    // The inside of a [...] group (the '[' already eaten); quotes may hold ']'.
    std::optional<std::string> bracket() {
        // Quotes are copied along with the text; they are needed later, when unquote() strips the
        // outer pair from a condition's value. Running out of text before the closing ']' gives
        // nothing.
        std::string out;
        bool quoted = false;
        while (!atEnd()) {
            char c = s_[i_++];
            if (c == '"') quoted = !quoted;
            if (c == ']' && !quoted) return out;
            out.push_back(c);
        }
        return std::nullopt;
    }
    std::string rest() {
        std::string r = s_.substr(i_);
        i_ = s_.size();
        return r;
    }

private:
    const std::string& s_;
    std::size_t i_ = 0;
};

std::optional<int> parseIndex(const std::string& s) {
    // Nine digits at most, so the largest value, 999999999, fits an int and atoi cannot overflow.
    // Signs are refused by the digit check, so an index is not negative.
    if (s.empty() || s.size() > 9) return std::nullopt;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    return std::atoi(s.c_str());
}

// Strips one outer pair and leaves inner quotes alone; a lone `"` is too short to count as a pair.
std::string unquote(std::string v) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
    return v;
}

// `a.b` passes; `.a`, `a.` and `a..b` do not. Since the first character is known not to be a dot,
// p[i - 1] is read only for i of 1 or more.
bool validDottedPath(const std::string& p) {
    if (p.empty() || p.front() == '.' || p.back() == '.') return false;
    for (std::size_t i = 0; i < p.size(); ++i)
        if (!(isNameChar(p[i]) || (p[i] == '.' && p[i - 1] != '.'))) return false;
    return true;
}

ParsedTarget failure(const std::string& text, const std::string& why) {
    return {std::nullopt, "bad target '" + text + "': " + why};
}

// After the object part: nothing, or "/a/b" below the object.
bool readBelow(Reader& r, ScriptTarget& t) {
    if (r.atEnd()) return true;
    if (!r.eat('/')) return false;
    t.path = r.rest();
    return !t.path.empty();
}

} // namespace

ParsedTarget parseTarget(const std::string& text) {
    ScriptTarget t;
    t.text = text;
    if (text.empty()) return failure(text, "empty");

    // Must come before the path form, which would accept `10,20` as a name.
    if (auto p = parsePoint(text)) {
        t.kind = ScriptTarget::Kind::Point;
        t.point = *p;
        return {t, {}};
    }

    Reader r(text);
    if (r.eat('@')) {
        t.kind = ScriptTarget::Kind::ControllerField;
        t.name = r.name();
        if (t.name.empty()) return failure(text, "a field name must follow '@'");
        if (r.eat('[')) {
            auto inside = r.bracket();
            t.index = inside ? parseIndex(*inside) : std::nullopt;
            if (!t.index) return failure(text, "a list index is digits in [ ]");
        }
        if (!readBelow(r, t)) return failure(text, "after the field only a path '/a/b' may follow");
        return {t, {}};
    }

    if (r.eat('#')) {
        t.kind = ScriptTarget::Kind::TypeQuery;
        t.name = r.name();
        if (t.name.empty()) return failure(text, "a type name must follow '#'");
        // Conditions may be repeated, as in `#T[a=1][b=2]`; they are kept in the order written.
        while (r.eat('[')) {
            auto inside = r.bracket();
            if (!inside) return failure(text, "a '[' is not closed");
            // Split at the first '=', so the value may contain more: `[name=a=b]` compares `name`
            // with `a=b`.
            auto eq = inside->find('=');
            if (eq == std::string::npos) return failure(text, "a condition is [field=value]");
            FieldCondition c;
            c.fieldPath = inside->substr(0, eq);
            c.value = unquote(inside->substr(eq + 1));
            if (!validDottedPath(c.fieldPath)) return failure(text, "bad field path '" + c.fieldPath + "'");
            // Tested after unquoting, so `[size="$order.size"]` is a state path too. The '$' is
            // removed and `order.size` is stored.
            if (!c.value.empty() && c.value.front() == '$') {
                c.fromState = true;
                c.value.erase(0, 1);
                if (!validDottedPath(c.value)) return failure(text, "bad state path '$" + c.value + "'");
            }
            t.conditions.push_back(std::move(c));
        }
        if (r.eat('.')) {
            t.refField = r.name();
            if (t.refField.empty()) return failure(text, "a field name must follow '.'");
            if (r.eat('[')) {
                auto inside = r.bracket();
                t.refIndex = inside ? parseIndex(*inside) : std::nullopt;
                if (!t.refIndex) return failure(text, "a list index is digits in [ ]");
            }
        }
        if (!readBelow(r, t)) return failure(text, "unexpected '" + r.rest() + "'");
        return {t, {}};
    }

    t.kind = ScriptTarget::Kind::Path;
    t.path = text;
    // The text is not empty here, so back() is valid. A single leading '/' is accepted, and
    // findByPath() drops it.
    if (text.find("//") != std::string::npos || text.back() == '/')
        return failure(text, "a path has no empty segments");
    return {t, {}};
}

} // namespace platform::app
