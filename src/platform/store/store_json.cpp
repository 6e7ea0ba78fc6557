/*
 * Turns the store's values into indented JSON text and back. decode parses the text, then runs one
 * Decoder over it in two passes: the entries inside the three sections, then the other members of
 * the top object. The Decoder sorts what it meets into values, kept JSON text and notes on foreign
 * parts, all in one Decoded. encode lays the kept parts down first and the live values over them,
 * so a value wins over a kept entry of the same section and key.
 */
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

// Accepts integers from -2147483648 to 2147483647. A literal with a fraction or exponent is a
// float to the parser, so 3.0 is refused and not read as 3.
std::optional<std::int32_t> intFromJson(const json& value) {
    // The parser stores non-negative integers as unsigned and negative ones as signed. Unsigned is
    // tested first because is_number_integer() is true for both, and 18446744073709551615 read as
    // int64 would come out as -1 and pass the range check.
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
    // Integers pass too, so 1 in "floats" reads as 1.0f; booleans, null, arrays and objects do
    // not.
    if (!value.is_number()) return std::nullopt;
    const double d = value.get<double>();
    // Converting a double outside float's range is undefined, so refuse it.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) return std::nullopt;
    return static_cast<float>(d);
}

bool isSection(std::string_view name) {
    return name == kInts || name == kFloats || name == kStrings;
}

std::string kindOf(std::string_view section) {
    if (section == kInts) return "an int32";
    if (section == kFloats) return "a float";
    return "a string";
}

// The section a value is written in.
const char* placeOf(const StoreValue& value) {
    if (std::holds_alternative<std::int32_t>(value)) return kInts;
    if (std::holds_alternative<float>(value)) return kFloats;
    return kStrings;
}

// "12" where a number belongs: the number the text spells, or null.
json numberInText(const json& value) {
    if (!value.is_string()) return nullptr;
    const auto& text = value.get_ref<const std::string&>();
    // With exceptions off, bad text parses to a discarded value, which is not a number and so ends
    // as null, and both readers refuse null. The text must be one JSON number: "12" passes,
    // "12abc" and "+5" do not.
    json number = json::parse(text, nullptr, false);
    return number.is_number() ? number : json(nullptr);
}

// An empty value means the entry could not be read as its section's kind. fromText marks a number
// that was spelled as a string, which sectionEntries reports.
struct Entry {
    std::optional<StoreValue> value;
    bool fromText = false;
};

// The value is tried as it stands before its text, so "nan" in "floats" is an ordinary float while
// "0.5" is flagged as text. A number in "strings" is not turned into text; it comes back empty and
// is kept.
Entry entryFromJson(std::string_view section, const json& value) {
    if (section == kInts) {
        if (auto n = intFromJson(value)) return {StoreValue{*n}};
        if (auto n = intFromJson(numberInText(value))) return {StoreValue{*n}, true};
    } else if (section == kFloats) {
        if (auto f = floatFromJson(value)) return {StoreValue{*f}};
        if (auto f = floatFromJson(numberInText(value))) return {StoreValue{*f}, true};
    } else if (value.is_string()) {
        return {StoreValue{value.get<std::string>()}};
    }
    return {};
}

// A key at the top of the file, as older versions kept them, by its type. An
// integer past int32 is not made a float: that would change the number.
std::optional<StoreValue> topValueFromJson(const json& value) {
    // No section says what kind is wanted here, so the top-level strings "nan" and "12" stay
    // strings.
    if (value.is_string()) return StoreValue{value.get<std::string>()};
    if (value.is_number_float()) {
        if (auto f = floatFromJson(value)) return StoreValue{*f};
    } else if (auto n = intFromJson(value)) {
        return StoreValue{*n};
    }
    return std::nullopt;
}

// Fills the caller's Decoded, which must outlive it. Call sectionEntries for the sections before
// topMember, because topMember checks the values and kept entries to see whether a key is already
// taken.
class Decoder {
public:
    explicit Decoder(Decoded& out) : out_(out) {}

    void sectionEntries(const std::string& section, const json& entries) {
        for (const auto& [key, value] : entries.items()) {
            auto entry = entryFromJson(section, value);
            if (!entry.value) {
                keep(section, key, value, section + " entry '" + key + "' is not " + kindOf(section));
            } else if (out_.values.count(key) != 0) {
                // A fixed order of sections, so the same kind wins every time.
                keep(section, key, value, section + " entry '" + key + "' repeats a key of another section");
            } else {
                if (entry.fromText)
                    foreign(section, key, value,
                            section + " entry '" + key + "' was text; read as the number");
                out_.values.emplace(key, std::move(*entry.value));
            }
        }
    }

    void topMember(const std::string& name, const json& value) {
        if (value.is_object()) {
            out_.kept.sections.emplace(name, value.dump());
            foreign("", name, value, "section '" + name + "' is not this version's; kept as it was");
            return;
        }
        auto parsed = topValueFromJson(value);
        // The keptAt check protects kept text from being overwritten by encode. With "ints":
        // {"coins": true} and a top-level "coins": 5, reading the 5 would write it over the kept
        // true, so the 5 is kept at the top instead.
        if (parsed && out_.values.count(name) == 0 && !keptAt(placeOf(*parsed), name)) {
            foreign("", name, value,
                    "key '" + name + "' stood outside the sections; read as " + kindOf(placeOf(*parsed)));
            out_.values.emplace(name, std::move(*parsed));
        } else if (isSection(name)) {
            // The section of that name takes its place in the file.
            foreign("", name, value, "'" + name + "' is not a section; only the kept copy holds it");
        } else {
            keep("", name, value, "key '" + name + "' outside the sections could not be read");
        }
    }

private:
    void foreign(const std::string& place, const std::string& key, const json& value, std::string note) {
        out_.foreign.push_back({place, key, value.dump(), std::move(note)});
    }

    void keep(const std::string& place, const std::string& key, const json& value, const std::string& why) {
        // entries is a multimap because one key can be kept from several places, such as an
        // unreadable "coins" in "ints" and another in "floats".
        out_.kept.entries.emplace(key, KeptEntry{place, value.dump()});
        foreign(place, key, value, why + "; kept as it was");
    }

    bool keptAt(std::string_view place, const std::string& key) const {
        const auto [first, last] = out_.kept.entries.equal_range(key);
        for (auto it = first; it != last; ++it)
            if (it->second.place == place) return true;
        return false;
    }

    Decoded& out_;
};

} // namespace

// Throws when kept text is not JSON or a string is not valid UTF-8; StoreWriter::write turns that
// into an error message before any file is touched.
std::string encode(const StoreValues& values, const StoreKept& kept) {
    json doc = json::object();
    for (const auto& [name, text] : kept.sections)
        doc[name] = json::parse(text);
    // Each inner pair starts with a string, so the library builds an object here, not an array.
    // All three sections are written even when empty.
    json sections = {{kFloats, json::object()}, {kInts, json::object()}, {kStrings, json::object()}};
    for (const auto& [key, entry] : kept.entries) {
        if (entry.place.empty()) {
            doc[key] = json::parse(entry.json);
        } else if (isSection(entry.place)) {
            sections[entry.place][key] = json::parse(entry.json);
        }
    }
    for (const auto& [key, value] : values) {
        auto& section = sections[placeOf(value)];
        if (const auto* n = std::get_if<std::int32_t>(&value)) {
            section[key] = *n;
        } else if (const auto* f = std::get_if<float>(&value)) {
            section[key] = floatToJson(*f);
        } else {
            section[key] = std::get<std::string>(value);
        }
    }
    // Assigned last, so a kept top member that bears a section's name cannot displace the real
    // section.
    for (auto& [name, section] : sections.items())
        doc[name] = std::move(section);
    // Indented so a developer can read and fix a player's file by hand.
    return doc.dump(2) + "\n";
}

Decoded decode(std::string_view text) {
    Decoded out;
    // With exceptions off, malformed text gives a discarded value. Both refusals below return with
    // ok false and no values or kept parts.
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
    Decoder decoder(out);
    // The sections before the keys outside them, so a key found twice
    // resolves the same way every time: the first kind read wins.
    for (const std::string section : {kInts, kFloats, kStrings}) {
        const auto found = doc.find(section);
        if (found != doc.end() && found->is_object()) decoder.sectionEntries(section, *found);
    }
    for (const auto& [name, value] : doc.items()) {
        // A section name that holds something other than an object is treated as a loose key:
        // "ints": 5 becomes the int value 5 under the key "ints".
        if (!(isSection(name) && value.is_object())) decoder.topMember(name, value);
    }
    return out;
}

} // namespace platform::store_json
