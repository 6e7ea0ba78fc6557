// Reading an object that `print` wrote: its components and the box it covers
// on the screen (`screenRect`).
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace pizza_test {

// The first component of that type in a printed object; empty when it has none.
inline nlohmann::json componentOf(const nlohmann::json& printed, const std::string& type) {
    for (const auto& c : printed.at("components"))
        if (c.value("type", "") == type) return c;
    return nlohmann::json::object();
}

// Screen pixels, y down.
struct Box {
    double left, top, width, height;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
};

inline Box boxOf(const nlohmann::json& printed) {
    const nlohmann::json& r = printed.at("screenRect");
    return {r.at("left"), r.at("top"), r.at("width"), r.at("height")};
}

inline bool overlap(const Box& a, const Box& b) {
    return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}

} // namespace pizza_test
