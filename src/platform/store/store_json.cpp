#include "platform/store/store_json.hpp"

#include <nlohmann/json.hpp>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace platform::store_json {
namespace {

using nlohmann::json;

constexpr const char* kInts = "ints";
constexpr const char* kFloats = "floats";
constexpr const char* kStrings = "strings";

json floatToJson(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    // Every float is exactly a double, and the double is written in its
    // shortest round-trip form, so nothing is lost on the way back.
    return static_cast<double>(value);
}

std::optional<std::int32_t> intFromJson(const json& value) {
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            return static_cast<std::int32_t>(n);
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(n);
    }
    return std::nullopt;
}

std::optional<float> floatFromJson(const json& value) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "nan") return std::numeric_limits<float>::quiet_NaN();
        if (text == "inf") return std::numeric_limits<float>::infinity();
        if (text == "-inf") return -std::numeric_limits<float>::infinity();
        return std::nullopt;
    }
    if (!value.is_number()) return std::nullopt;
    const double d = value.get<double>();
    // Converting a double outside float's range is undefined, so refuse it.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) return std::nullopt;
    return static_cast<float>(d);
}

std::optional<StoreValue> valueFromJson(const std::string& section, const json& value) {
    if (section == kInts) {
        if (auto n = intFromJson(value)) return StoreValue{*n};
    } else if (section == kFloats) {
        if (auto f = floatFromJson(value)) return StoreValue{*f};
    } else if (value.is_string()) {
        return StoreValue{value.get<std::string>()};
    }
    return std::nullopt;
}

} // namespace

std::string encode(const StoreValues& values) {
    json ints = json::object();
    json floats = json::object();
    json strings = json::object();
    for (const auto& [key, value] : values) {
        if (const auto* n = std::get_if<std::int32_t>(&value)) {
            ints[key] = *n;
        } else if (const auto* f = std::get_if<float>(&value)) {
            floats[key] = floatToJson(*f);
        } else {
            strings[key] = std::get<std::string>(value);
        }
    }
    json doc = json::object();
    doc[kFloats] = std::move(floats);
    doc[kInts] = std::move(ints);
    doc[kStrings] = std::move(strings);
    // Indented so a developer can read and fix a player's file by hand.
    return doc.dump(2) + "\n";
}

Decoded decode(std::string_view text) {
    Decoded out;
    const json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        out.error = "not valid JSON";
        return out;
    }
    if (!doc.is_object()) {
        out.error = "not a JSON object";
        return out;
    }
    out.ok = true;
    for (const auto& [name, section] : doc.items()) {
        if (name != kInts && name != kFloats && name != kStrings) {
            out.skipped.push_back("unknown section '" + name + "'");
        } else if (!section.is_object()) {
            out.skipped.push_back("section '" + name + "' is not an object");
        }
    }
    // A fixed order, so a key found in two sections resolves the same way
    // every time: the first kind read wins.
    for (const std::string section : {kInts, kFloats, kStrings}) {
        const auto found = doc.find(section);
        if (found == doc.end() || !found->is_object()) continue;
        for (const auto& [key, value] : found->items()) {
            auto parsed = valueFromJson(section, value);
            if (!parsed) {
                out.skipped.push_back(section + " entry '" + key + "' has the wrong type or range");
            } else if (out.values.count(key) != 0) {
                out.skipped.push_back(section + " entry '" + key + "' repeats a key of another section");
            } else {
                out.values.emplace(key, std::move(*parsed));
            }
        }
    }
    return out;
}

} // namespace platform::store_json
