// What the key-value store holds: one value per key, an int32, a float or a
// UTF-8 string, and whatever its file held that this version does not read.
// Shared by the store and its file format.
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

// An entry of the file that cannot be read as its place's kind (a boolean in
// "ints", a number in "strings"), kept as JSON text to be written back as it
// was.
struct KeptEntry {
    std::string place; // its section, or "" for a key at the top of the file
    std::string json;
};

// What the file held that this version does not read. Another version's
// sections are not keys and stay as long as the file does; kept entries go
// when their key is set or deleted.
struct StoreKept {
    std::map<std::string, std::string, std::less<>> sections;   // name -> JSON text
    std::multimap<std::string, KeptEntry, std::less<>> entries; // by key
};

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
// JSON text must be valid UTF-8, so the store refuses anything else up front.
bool isValidUtf8(std::string_view text);

} // namespace platform
