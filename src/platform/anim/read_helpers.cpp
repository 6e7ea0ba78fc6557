/*
 * Checks the JSON type of a value before taking it out, and throws a FieldError that names the key
 * when it does not fit. The callers add the place with within().
 */
#include "platform/anim/read_helpers.hpp"

#include <algorithm>
#include <cmath>

namespace platform::animread {

void expectObject(const Value& j, std::string_view what) {
    if (!j.is_object()) throw FieldError(std::string(what) + " is a JSON object");
}

void onlyKeys(const Value& obj, std::initializer_list<std::string_view> allowed) {
    for (auto& [key, value] : obj.items())
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            throw FieldError("unknown key '" + key + "'");
}

// The result refers into obj, so it must not outlive it.
const Value& required(const Value& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end()) throw FieldError(std::string("missing '") + key + "'");
    return *it;
}

float number(const Value& j, const char* key) {
    if (!j.is_number()) throw FieldError(std::string("'") + key + "' is a number");
    // A number too big for a float, such as 1e39, turns infinite here and is refused, so the
    // readers' range checks see finite values only.
    float v = j.get<float>();
    if (!std::isfinite(v)) throw FieldError(std::string("'") + key + "' is out of range");
    return v;
}

bool boolean(const Value& j, const char* key) {
    if (!j.is_boolean()) throw FieldError(std::string("'") + key + "' is true or false");
    return j.get<bool>();
}

std::string text(const Value& j, const char* key) {
    if (!j.is_string()) throw FieldError(std::string("'") + key + "' is a text");
    return j.get<std::string>();
}

int wholeNumber(const Value& j, const char* key) {
    // Tests how the number is stored, not its value: 2.0 is held as a float and refused.
    if (!j.is_number_integer()) throw FieldError(std::string("'") + key + "' is a whole number");
    auto v = j.get<long long>();
    // Checked in the wider type, before the cast could change the value.
    if (v < -2147483647LL || v > 2147483647LL) throw FieldError(std::string("'") + key + "' is out of range");
    return static_cast<int>(v);
}

} // namespace platform::animread
