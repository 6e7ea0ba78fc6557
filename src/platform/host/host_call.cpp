/*
 * Converts host results to the type a caller wants, and prints arguments and calls as text. A
 * failed result or a value of an unsuitable type gives an empty optional instead of an error.
 */
#include "platform/host/host_call.hpp"

#include <charconv>
#include <sstream>

namespace platform {

std::optional<int> HostResult::asInt() const {
    if (!ok) return std::nullopt;
    if (const int* i = std::get_if<int>(&value)) return *i;
    if (const std::string* s = std::get_if<std::string>(&value)) {
        int parsed = 0;
        const char* end = s->data() + s->size();
        // The whole string must be a number: "42" gives 42, while "42x" leaves p short of end and
        // an out-of-range value sets ec, so both give nothing.
        auto [p, ec] = std::from_chars(s->data(), end, parsed);
        if (ec == std::errc() && p == end && !s->empty()) return parsed;
    }
    return std::nullopt;
}

std::optional<float> HostResult::asFloat() const {
    if (!ok) return std::nullopt;
    if (const float* f = std::get_if<float>(&value)) return *f;
    // A whole number is accepted as a float, but a numeric string is not parsed here.
    if (const int* i = std::get_if<int>(&value)) return static_cast<float>(*i);
    return std::nullopt;
}

std::optional<std::string> HostResult::asString() const {
    if (!ok) return std::nullopt;
    if (const std::string* s = std::get_if<std::string>(&value)) return *s;
    return std::nullopt;
}

std::optional<bool> HostResult::asBool() const {
    if (!ok) return std::nullopt;
    if (const bool* b = std::get_if<bool>(&value)) return *b;
    return std::nullopt;
}

namespace {

// std::visit must be able to call this with every alternative of HostArg, so a new type needs its
// overload here.
struct Describer {
    std::ostringstream& out;
    void operator()(std::monostate) const { out << "none"; }
    void operator()(const std::string& s) const { out << '"' << s << '"'; }
    void operator()(int i) const { out << i; }
    void operator()(float f) const { out << f; }
    void operator()(bool b) const { out << (b ? "true" : "false"); }
};

} // namespace

std::string describe(const HostArg& arg) {
    std::ostringstream out;
    std::visit(Describer{out}, arg);
    return out.str();
}

std::string describe(const HostCall& call) {
    std::ostringstream out;
    // For example, class Ads, method show and arguments "a" and 1 print as Ads.show("a", 1).
    out << (call.onActivity ? std::string("activity") : call.className) << '.' << call.method << '(';
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        if (i > 0) out << ", ";
        std::visit(Describer{out}, call.args[i]);
    }
    out << ')';
    return out.str();
}

} // namespace platform
