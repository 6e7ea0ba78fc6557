// The store's file format, kept apart from the file handling:
//
//   {
//     "floats":  {"volume": 0.800000011920929},
//     "ints":    {"coins": 120},
//     "strings": {"name": "小明"}
//   }
//
// The sections keep an int and a float of the same number apart. A float is
// written as the exact double of its value, so reading it back gives the very
// same float; the non-finite ones, which JSON cannot hold, are the strings
// "nan", "inf" and "-inf". Entries of the wrong type are skipped, not fatal:
// one bad hand edit should not cost the player the rest of the file.
#pragma once

#include "platform/store/store_value.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace platform::store_json {

std::string encode(const StoreValues& values);

struct Decoded {
    bool ok = false;
    std::string error;                // why the whole text was refused
    StoreValues values;               // what could be read
    std::vector<std::string> skipped; // one note per entry or section left out
};

Decoded decode(std::string_view text);

} // namespace platform::store_json
