/*
 * Reads one track of a state and checks it fully, so that playing it needs no more parsing. Every
 * key is checked for time, order and depth first; transform values become numbers at once, while
 * field values wait until the class and field are known. These are then tried on a scratch
 * component, which finds bad values at load time and shows whether they can be interpolated. The
 * result is a Track whose 'numeric' and 'linear' tell TrackPlayer whether to blend between keys or
 * step.
 */
#include "platform/anim/track_reader.hpp"

#include "platform/anim/clip_timing.hpp"
#include "platform/anim/read_helpers.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/component.hpp"

#include <memory>
#include <sstream>

namespace platform {
namespace {

using namespace animread;

// A key's value is a field's value: a number, a vector, a name. Deeper is
// data nested on purpose, which copying it would follow down the stack.
constexpr std::size_t kMaxValueDepth = 32;

struct PropertyName {
    const char* name;
    TrackProperty property;
};

constexpr PropertyName kProperties[] = {{"position", TrackProperty::Position},
                                        {"scale", TrackProperty::Scale},
                                        {"rotation", TrackProperty::Rotation},
                                        {"active", TrackProperty::Active},
                                        {"anchoredPosition", TrackProperty::AnchoredPosition}};

// A stream prints 1.5 where std::to_string would give 1.500000.
std::string secondsText(float s) {
    std::ostringstream out;
    out << s;
    return out.str();
}

TrackProperty propertyNamed(const std::string& n) {
    for (auto& p : kProperties)
        if (n == p.name) return p.property;
    throw FieldError("unknown property '" + n + "' (position, scale, rotation, active, anchoredPosition)");
}

// A vector as numbers: [x, y(, z)] or {"x":.., "y":..(, "z":..)}.
std::vector<float> vectorNumbers(const Value& v, std::size_t minCount, std::size_t maxCount) {
    std::vector<float> out;
    if (v.is_array()) {
        for (auto& e : v)
            out.push_back(number(e, "value"));
    } else if (v.is_object()) {
        onlyKeys(v, {"x", "y", "z"});
        // Stops at the first missing axis, so the numbers always stand for x, then y, then z.
        for (const char* k : {"x", "y", "z"})
            if (v.contains(k))
                out.push_back(number(v[k], k));
            else
                break;
        // Fewer numbers than keys means there was a gap: {"x": 1, "z": 3} stops at y with one
        // number out of two keys.
        if (out.size() < v.size()) throw FieldError("a vector has x, y and optionally z");
    } else {
        throw FieldError("'value' is a vector");
    }
    if (out.size() < minCount || out.size() > maxCount)
        throw FieldError("'value' has " + std::to_string(minCount) +
                         (minCount == maxCount ? "" : " or " + std::to_string(maxCount)) + " numbers");
    return out;
}

// Numbers of a transform key and their arity (0: one plain number).
std::vector<float> transformNumbers(TrackProperty p, const Value& v, int& arity) {
    std::vector<float> n;
    switch (p) {
    case TrackProperty::Rotation:
        n = {number(v, "value")};
        arity = 0;
        return n;
    case TrackProperty::Scale:
        // A plain number is allowed for scale alone among the vector properties. It gets arity 0,
        // so it can't be mixed with vector keys in one track.
        if (v.is_number()) {
            arity = 0;
            return {number(v, "value")};
        }
        n = vectorNumbers(v, 2, 3);
        break;
    case TrackProperty::AnchoredPosition:
        n = vectorNumbers(v, 2, 2);
        break;
    default:
        n = vectorNumbers(v, 2, 3);
        break;
    }
    arity = static_cast<int>(n.size());
    return n;
}

// A component of the described class (or, for an abstract one, of a
// described class derived from it) to try values on; null if none exists.
std::unique_ptr<Component> scratchOf(const ClassInfo& info) {
    if (info.create) return info.create();
    // An abstract class has no create, so instances of the other classes are made and tested until
    // one derives from it.
    for (const ClassInfo* other : ClassRegistry::global().all()) {
        if (!other->create) continue;
        auto probe = other->create();
        if (info.isInstance(*probe)) return probe;
    }
    return nullptr;
}

// A value interpolates when it is a fractional number or a list of numbers.
bool numbersOf(const Value& v, std::vector<float>& out, int& arity, bool integersCount) {
    out.clear();
    if (v.is_number_float() || (integersCount && v.is_number())) {
        out.push_back(v.get<float>());
        arity = 0;
        return true;
    }
    if (!v.is_array() || v.empty()) return false;
    for (auto& e : v) {
        if (!e.is_number()) return false;
        out.push_back(e.get<float>());
    }
    arity = static_cast<int>(out.size());
    return true;
}

void readFieldKeys(Track& t, const ClassInfo& info, const FieldInfo& field, const std::string& file,
                   Engine* engine) {
    auto scratch = scratchOf(info);
    bool numeric = true;
    for (std::size_t i = 0; i < t.keys.size(); ++i) {
        TrackKey& k = t.keys[i];
        within("keys[" + std::to_string(i) + "]", [&] {
            if (scratch) {
                LoadContext ctx(engine, file);
                ctx.field = t.field;
                try {
                    field.read(*scratch, k.value, ctx);
                } catch (const FieldError&) {
                    // Already the type that within() catches, so it goes on unchanged; other
                    // exceptions are turned into a FieldError below to get their place as well.
                    throw;
                } catch (const std::exception& e) {
                    throw FieldError(e.what());
                }
                k.value = field.write(*scratch);
            }
            int arity = 0;
            // Without a scratch the value is as written, where 1 may mean 1.0.
            if (!numbersOf(k.value, k.numbers, arity, !scratch) || (i > 0 && arity != t.arity))
                numeric = false;
            t.arity = arity;
        });
    }
    // Interpolation is all or nothing: one key that is not numeric drops the numbers of them all,
    // and the player then uses the values.
    t.numeric = numeric;
    if (!numeric)
        for (auto& k : t.keys)
            k.numbers.clear();
}

} // namespace

Track readTrack(const Value& j, float clipLength, const std::string& file, Engine* engine) {
    expectObject(j, "a track");
    onlyKeys(j, {"path", "property", "component", "field", "keys", "interpolation"});
    Track t;
    if (j.contains("path")) t.path = text(j["path"], "path");
    bool isField = !j.contains("property");
    if (isField) {
        if (!j.contains("component") || !j.contains("field"))
            throw FieldError("a track names a 'property', or a 'component' and its 'field'");
        t.property = TrackProperty::Field;
        t.component = text(j["component"], "component");
        t.field = text(j["field"], "field");
    } else {
        if (j.contains("component") || j.contains("field"))
            throw FieldError("a track names a 'property' or a component field, not both");
        t.property = propertyNamed(text(j["property"], "property"));
    }
    std::string interpolation = j.contains("interpolation") ? text(j["interpolation"], "interpolation") : "";
    if (!interpolation.empty() && interpolation != "linear" && interpolation != "step")
        throw FieldError("'interpolation' is \"linear\" or \"step\"");

    const Value& keys = required(j, "keys");
    if (!keys.is_array() || keys.empty()) throw FieldError("'keys' is a list of at least one key");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        within("keys[" + std::to_string(i) + "]", [&] {
            const Value& kj = keys[i];
            expectObject(kj, "a key");
            onlyKeys(kj, {"time", "value"});
            TrackKey k;
            k.time = number(required(kj, "time"), "time");
            if (k.time < 0 || k.time > clipLength + kTimeSlack)
                throw FieldError("'time' is outside the clip (0 to " + secondsText(clipLength) + " s)");
            const Value& value = required(kj, "value");
            // Comes before the value is copied into the key, since the copy follows the nesting.
            if (nestsDeeperThan(value, kMaxValueDepth))
                throw FieldError("'value' nests deeper than " + std::to_string(kMaxValueDepth) + " levels");
            k.value = value;
            // Equal times are allowed and make a jump: with two keys at 1 second, the values run
            // towards the first and go on from the second.
            if (!t.keys.empty() && k.time < t.keys.back().time) throw FieldError("keys are in time order");
            if (t.property == TrackProperty::Active) {
                // Called only for its type check, so the player can take the value as a bool.
                boolean(k.value, "value");
            } else if (t.property != TrackProperty::Field) {
                int arity = 0;
                k.numbers = transformNumbers(t.property, k.value, arity);
                // Unlike for fields, a change of arity is an error here, because sample() pairs
                // the numbers of neighbouring keys one by one.
                if (!t.keys.empty() && arity != t.arity)
                    throw FieldError("every key of a track has the same number of numbers");
                t.arity = arity;
            }
            t.keys.push_back(std::move(k));
        });
    }

    if (t.property == TrackProperty::Active) {
        t.numeric = false;
    } else if (t.property == TrackProperty::Field) {
        const ClassInfo* info = ClassRegistry::global().find(t.component);
        if (!info) throw FieldError("unknown component type '" + t.component + "'");
        const FieldInfo* field = info->field(t.field);
        if (!field) throw FieldError("component '" + t.component + "' has no field '" + t.field + "'");
        readFieldKeys(t, *info, *field, file, engine);
    }
    // Only an explicit "linear" is refused. With 'interpolation' left out, values that can't be
    // blended step without a message.
    if (interpolation == "linear" && !t.numeric)
        throw FieldError("the values of " + t.label() + " cannot be interpolated; use \"step\"");
    t.linear = t.numeric && interpolation != "step";
    return t;
}

} // namespace platform
