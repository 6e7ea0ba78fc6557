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
// "nan", "inf" and "-inf".
//
// A member of the top object is told by its value: an object is a section
// (one of the three, or another version's), anything else is a key as older
// versions kept them, read by its value's type. Nothing a readable file holds
// is dropped: a number written as text where the section wants a number is
// read as the number, and what cannot be read (another version's section, an
// entry of the wrong type, a key already read elsewhere) is kept and written
// back as it was.
#pragma once

#include "platform/store/store_value.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace platform::store_json {

std::string encode(const StoreValues& values, const StoreKept& kept = {});

// A part of the file that is not in the form this version writes, as it stood
// there: a top member other than the three sections, or an entry of a section
// that was kept or read as something else.
struct Foreign {
    std::string place; // the section it stands in, "" for the top object
    std::string key;
    std::string json; // its value as it stood
    std::string note; // what was made of it, for the log

    // The same part of a file, whatever was made of it.
    bool sameAs(const Foreign& other) const {
        return place == other.place && key == other.key && json == other.json;
    }
};

struct Decoded {
    bool ok = false;
    std::string error; // why the whole text was refused
    StoreValues values;
    StoreKept kept;
    std::vector<Foreign> foreign;
};

Decoded decode(std::string_view text);

} // namespace platform::store_json
