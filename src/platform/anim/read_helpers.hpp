// Pieces shared by the controller and track readers: strict reading of JSON
// objects (unknown keys are typos, and typos are errors) and the place
// prefixes that make a message say where in the file it went wrong.
#pragma once

#include "platform/base/value.hpp"
#include "platform/core/load_context.hpp"

#include <initializer_list>
#include <string>
#include <string_view>

namespace platform::animread {

// Runs fn; a FieldError from inside comes out prefixed with "place: ".
template <class F>
decltype(auto) within(const std::string& place, F&& fn) {
    try {
        return fn();
    } catch (const FieldError& e) {
        throw FieldError(place + ": " + e.what());
    }
}

void expectObject(const Value& j, std::string_view what);
void onlyKeys(const Value& obj, std::initializer_list<std::string_view> allowed);
const Value& required(const Value& obj, const char* key);
float number(const Value& j, const char* key);
bool boolean(const Value& j, const char* key);
std::string text(const Value& j, const char* key);
int wholeNumber(const Value& j, const char* key);

} // namespace platform::animread
