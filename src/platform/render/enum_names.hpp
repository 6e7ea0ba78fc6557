// Enums in data files are written by name ("filled", "middleCenter");
// reading ignores case, spaces, dashes and underscores, so "MiddleCenter"
// and "middle_center" read the same. Internal to src/platform/render.
#pragma once

#include "platform/base/value.hpp"

#include <cctype>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace platform::enum_names {

inline std::string squash(std::string_view s) {
    std::string out;
    for (char ch : s)
        if (ch != ' ' && ch != '-' && ch != '_')
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

template <class E, std::size_t N>
E read(const Value& j, const std::pair<E, const char*> (&names)[N], const char* what) {
    if (!j.is_string()) throw std::invalid_argument(std::string(what) + " is written as a name");
    std::string key = squash(j.get<std::string>());
    for (auto& [value, name] : names)
        if (squash(name) == key) return value;
    std::string list;
    for (auto& entry : names)
        list += (list.empty() ? "" : ", ") + std::string(entry.second);
    throw std::invalid_argument("unknown " + std::string(what) + " '" + j.get<std::string>() + "' (one of " +
                                list + ")");
}

template <class E, std::size_t N>
Value write(E v, const std::pair<E, const char*> (&names)[N]) {
    for (auto& [value, name] : names)
        if (value == v) return name;
    return nullptr;
}

} // namespace platform::enum_names
