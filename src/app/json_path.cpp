/*
 * Looks up values inside a JSON tree and compares them loosely enough for scripts. The walk copies
 * nothing: its result points into the root it was given, so it is good only while that root lives
 * unchanged. Both comparisons share one numeric tolerance, and a process-wide table of names lets
 * a word stand for a number.
 */
#include "app/json_path.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>

namespace platform::app {
namespace {

bool allDigits(std::string_view s) {
    // Without this an empty segment would pass as a number and strtoul would read it as index 0.
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

bool nearlyEqual(double a, double b) {
    // The tolerance is absolute up to 1 and grows with the first value beyond that: at 2000000 a
    // difference of 1 still passes.
    return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(a));
}

} // namespace

const Value* walkDotted(const Value& root, std::string_view dottedPath) {
    const Value* at = &root;
    while (!dottedPath.empty()) {
        auto dot = dottedPath.find('.');
        std::string_view key = dottedPath.substr(0, dot);
        // Once the last dot is used up the rest is empty and the loop ends, so "dough." reaches
        // the same value as "dough".
        dottedPath = dot == std::string_view::npos ? std::string_view{} : dottedPath.substr(dot + 1);
        if (at->is_object()) {
            // Objects are tried first, so a digits-only key is still looked up as a key there.
            auto it = at->find(std::string(key));
            if (it == at->end()) return nullptr;
            at = &*it;
        } else if (at->is_array() && allDigits(key)) {
            std::size_t i = std::strtoul(std::string(key).c_str(), nullptr, 10);
            if (i >= at->size()) return nullptr;
            at = &(*at)[i];
        } else {
            return nullptr;
        }
    }
    return at;
}

namespace {
std::map<std::string, double>& valueNames() {
    static std::map<std::string, double> names;
    return names;
}
} // namespace

void addValueName(const std::string& name, double value) {
    valueNames()[name] = value;
}

bool valueMatchesText(const Value& actual, const std::string& expected) {
    if (actual.is_string()) return actual.get<std::string>() == expected;
    if (actual.is_number()) {
        char* end = nullptr;
        double v = std::strtod(expected.c_str(), &end);
        // strtod must use up the whole text for it to count as a number; "2x" stops after the 2
        // and is looked up as a name instead.
        if (expected.empty() || end != expected.c_str() + expected.size()) {
            auto named = valueNames().find(expected);
            return named != valueNames().end() && nearlyEqual(actual.get<double>(), named->second);
        }
        return nearlyEqual(actual.get<double>(), v);
    }
    if (actual.is_boolean()) return expected == (actual.get<bool>() ? "true" : "false");
    if (actual.is_null()) return expected == "null";
    return actual.dump() == expected;
}

bool valuesMatch(const Value& a, const Value& b) {
    if (a.is_number() && b.is_number()) return nearlyEqual(a.get<double>(), b.get<double>());
    // Two strings skip this conversion: "2" and "2.0" differ as strings, though either matches the
    // number 2.
    if (a.is_string() && !b.is_string()) return valueMatchesText(b, a.get<std::string>());
    if (b.is_string() && !a.is_string()) return valueMatchesText(a, b.get<std::string>());
    return a == b;
}

} // namespace platform::app
