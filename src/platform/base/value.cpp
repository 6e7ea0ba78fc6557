/*
 * Converts the small math types to and from JSON and measures how deeply a value nests. Each
 * reader gathers its numbers first and assigns the target last, so bad input throws
 * std::invalid_argument and leaves the target as it was. Vectors and colours share readComponents
 * for their array and object forms, while a rectangle accepts only an array of four.
 */
#include "platform/base/value.hpp"

#include <stdexcept>
#include <utility>
#include <vector>
#include <string>

namespace platform {
namespace {

float num(const Value& j, const char* what) {
    if (!j.is_number()) throw std::invalid_argument(std::string("expected a number for ") + what);
    return j.get<float>();
}

// The caller fills out with defaults and gives it room for maxCount floats; keys names the
// components in the same order. Components from minCount on may be absent and then keep their
// default.
void readComponents(const Value& j, float* out, std::size_t minCount, std::size_t maxCount, const char* keys,
                    const char* what) {
    if (j.is_array()) {
        if (j.size() < minCount || j.size() > maxCount)
            throw std::invalid_argument(std::string("wrong number of components for ") + what);
        for (std::size_t i = 0; i < j.size(); ++i)
            out[i] = num(j[i], what);
        return;
    }
    if (j.is_object()) {
        for (std::size_t i = 0; i < maxCount; ++i) {
            std::string key(1, keys[i]);
            // Checked first because indexing a const JSON object with a missing key is undefined.
            if (j.contains(key))
                out[i] = num(j[key], what);
            else if (i < minCount)
                throw std::invalid_argument(std::string("missing ") + key + " in " + what);
        }
        // Rejects leftovers, so a mistyped key is reported instead of silently ignored: "w" in a
        // vector throws.
        for (auto& [k, v] : j.items())
            if (k.size() != 1 || std::string(keys).find(k[0]) == std::string::npos)
                throw std::invalid_argument("unknown key '" + k + "' in " + what);
        return;
    }
    throw std::invalid_argument(std::string("expected an array or object for ") + what);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    throw std::invalid_argument("bad hex colour");
}

} // namespace

void to_json(Value& j, const Vec2& v) {
    j = Value::array({v.x, v.y});
}
void from_json(const Value& j, Vec2& v) {
    float c[2] = {0, 0};
    readComponents(j, c, 2, 2, "xy", "a 2D vector");
    v = {c[0], c[1]};
}
void to_json(Value& j, const Vec3& v) {
    j = Value::array({v.x, v.y, v.z});
}
void from_json(const Value& j, Vec3& v) {
    float c[3] = {0, 0, 0};
    readComponents(j, c, 2, 3, "xyz", "a vector");
    v = {c[0], c[1], c[2]};
}
void to_json(Value& j, const Color& c) {
    j = Value::array({c.r, c.g, c.b, c.a});
}
void from_json(const Value& j, Color& c) {
    if (j.is_string()) {
        auto s = j.get<std::string>();
        if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9))
            throw std::invalid_argument("colour must be #rrggbb or #rrggbbaa");
        // For "#ff8000", byte(1) is 255 / 255 = 1, byte(3) is 128 / 255, about 0.5, and byte(5) is
        // 0; with no fourth pair alpha is 1.
        auto byte = [&](std::size_t i) { return (hexDigit(s[i]) * 16 + hexDigit(s[i + 1])) / 255.0f; };
        c = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
        return;
    }
    float v[4] = {1, 1, 1, 1};
    readComponents(j, v, 3, 4, "rgba", "a colour");
    c = {v[0], v[1], v[2], v[3]};
}
void to_json(Value& j, const Rect& r) {
    j = Value::array({r.x, r.y, r.w, r.h});
}
void from_json(const Value& j, Rect& r) {
    if (!j.is_array() || j.size() != 4) throw std::invalid_argument("a rectangle is [x, y, w, h]");
    r = {num(j[0], "rect"), num(j[1], "rect"), num(j[2], "rect"), num(j[3], "rect")};
}

bool nestsDeeperThan(const Value& v, std::size_t levels) {
    // Walked with a list of its own, so the check itself cannot run out of stack.
    std::vector<std::pair<const Value*, std::size_t>> open{{&v, 0}};
    while (!open.empty()) {
        // Copied out before the pop, since the pushes below may reallocate the list.
        auto [at, depth] = open.back();
        open.pop_back();
        if (!at->is_structured()) continue;
        // For [[1]] and levels 1, the outer array gives 1 > 1, false, and the inner one 2 > 1,
        // true. An empty array counts as a level too.
        if (depth + 1 > levels) return true;
        for (const Value& child : *at)
            open.emplace_back(&child, depth + 1);
    }
    return false;
}

} // namespace platform
