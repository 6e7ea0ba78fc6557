// What the key-value store holds: one value per key, an int32, a float or a
// UTF-8 string. Shared by the store and its file format.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

using StoreValue = std::variant<std::int32_t, float, std::string>;

// std::less<> so lookups take a string_view without building a string.
using StoreValues = std::map<std::string, StoreValue, std::less<>>;

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
// JSON text must be valid UTF-8, so the store refuses anything else up front.
bool isValidUtf8(std::string_view text);

} // namespace platform
