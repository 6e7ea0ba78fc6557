// What crosses the bridge to the host: a call (class, method, arguments) and
// its result. A call the host cannot answer comes back as an error value, so
// callers check a result instead of catching anything thrown across the bridge.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// No value (what a void method answers), or one of the types host methods take.
using HostArg = std::variant<std::monostate, std::string, int, float, bool>;

struct HostCall {
    std::string className; // empty for a method of the current activity
    std::string method;
    std::vector<HostArg> args;
    bool onActivity = false;
    friend bool operator==(const HostCall&, const HostCall&) = default;
};

struct HostResult {
    bool ok = false;
    HostArg value;
    std::string error; // why the host could not answer; empty when ok

    static HostResult success(HostArg v = {}) { return {true, std::move(v), {}}; }
    static HostResult failure(std::string why) { return {false, {}, std::move(why)}; }
    explicit operator bool() const { return ok; }

    // Hosts answer numbers as ints or as decimal strings; both read as ints.
    std::optional<int> asInt() const;
    std::optional<float> asFloat() const; // an int widens
    std::optional<std::string> asString() const;
    std::optional<bool> asBool() const;
};

// Readable forms for logs and for the headless runner's checks:
// none, 12, 1.5, true, "text" and Class.method(12, "text").
std::string describe(const HostArg& arg);
std::string describe(const HostCall& call);

} // namespace platform
