/*
 * Places an object from the keys of a JSON value, checking their types and ranges. The checks run
 * inside readGuarded, which is given the field's name, and throw FieldError with just the reason.
 * Keys that are absent leave the object as it was, so the same code serves overrides. The picture
 * size check stands apart because it looks at the object's components as well as its rect.
 */
#include "platform/data/placement_reader.hpp"

#include "platform/core/class_info.hpp"
#include "platform/core/field_codec.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/data/load_guard.hpp"

namespace platform {
namespace {

// Two numbers leave z at 1, so [2, 3] becomes (2, 3, 1). The size is checked first because v[0]
// and v[1] are read without a test of their own.
Vec3 readScale(const Value& v) {
    if (!v.is_array() || v.size() < 2 || v.size() > 3) throw FieldError("a scale is [x, y] or [x, y, z]");
    for (auto& e : v)
        if (!e.is_number()) throw FieldError("a scale is [x, y] or [x, y, z] numbers");
    Vec3 s{v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : 1.0f};
    checkRange(s, bounds::kScale);
    return s;
}

// Hands the value back so a caller can check and assign in one expression; when the check throws,
// the assignment never happens.
template <class V>
V placed(V v) {
    checkRange(v, bounds::kPosition);
    return v;
}

void readRect(const Value& j, RectLayout& r, LoadContext& ctx, const std::string& prefix) {
    // The throw ends the read here; the loop below relies on having an object.
    if (!j.is_object())
        readGuarded(ctx, prefix + "rect",
                    [] { throw FieldError("a rect is {anchorMin, anchorMax, pivot, position, size}"); });
    for (auto& [key, v] : j.items()) {
        readGuarded(ctx, prefix + "rect." + key, [&, &k = key, &val = v] {
            if (k == "anchorMin")
                r.anchorMin = val.get<Vec2>();
            else if (k == "anchorMax")
                r.anchorMax = val.get<Vec2>();
            else if (k == "pivot")
                r.pivot = val.get<Vec2>();
            else if (k == "position")
                r.anchoredPosition = placed(val.get<Vec2>());
            else if (k == "size")
                r.sizeDelta = placed(val.get<Vec2>());
            else
                throw FieldError("unknown key '" + k + "'");
        });
    }
}

} // namespace

bool readBool(const Value& v) {
    if (!v.is_boolean()) throw FieldError("expected true or false");
    return v.get<bool>();
}

void readPlacement(const Value& j, SceneObject& o, LoadContext& ctx, bool isRoot, const std::string& prefix) {
    if (auto it = j.find("tag"); it != j.end())
        readGuarded(ctx, prefix + "tag", [&] {
            if (!it->is_string()) throw FieldError("a tag is a string");
            o.tag = it->get<std::string>();
        });
    if (auto it = j.find("active"); it != j.end())
        readGuarded(ctx, prefix + "active", [&] { o.setActive(readBool(*it)); });
    if (auto it = j.find("survives"); it != j.end())
        readGuarded(ctx, prefix + "survives", [&] {
            o.survivesLoads = readBool(*it);
            // Only true is refused on a child; an explicit false passes.
            if (o.survivesLoads && !isRoot) throw FieldError("only a root object can survive loads");
        });
    // Read before position, which is refused once the object has a rect. An existing rect is kept,
    // so {"size": [10, 20]} alone changes the size and leaves the anchors.
    if (auto it = j.find("rect"); it != j.end()) {
        if (!o.rect) o.rect = RectLayout{};
        readRect(*it, *o.rect, ctx, prefix);
    }
    if (auto it = j.find("position"); it != j.end())
        readGuarded(ctx, prefix + "position", [&] {
            if (o.rect) throw FieldError("an interface object is placed by rect.position");
            o.setLocalPosition(placed(it->get<Vec3>()));
        });
    if (auto it = j.find("rotation"); it != j.end())
        readGuarded(ctx, prefix + "rotation", [&] {
            if (!it->is_number()) throw FieldError("a rotation is a number of degrees");
            // Checked as a double, before the narrowing to float.
            checkRange(it->get<double>(), bounds::kAngle);
            o.localRotation = it->get<float>();
        });
    if (auto it = j.find("scale"); it != j.end())
        readGuarded(ctx, prefix + "scale", [&] { o.localScale = readScale(*it); });
}

void checkPictureRect(const SceneObject& o, LoadContext& ctx, const std::string& fieldPrefix) {
    if (!o.rect) return;
    for (const auto& c : o.components()) {
        const ClassInfo* info = ClassRegistry::global().of(*c);
        if (!info || !info->sizesPicture) continue;
        readGuarded(ctx, fieldPrefix + "rect.size", [&] {
            // Caught and thrown again to add the class name, still inside the guard that is given
            // the field.
            try {
                checkRange(o.rect->sizeDelta, bounds::kPictureSide);
            } catch (const FieldError& e) {
                throw FieldError(std::string(e.what()) + " (a " + info->name + " makes a picture this size)");
            }
        });
        // One sizing component is enough, as another would check the same rect.size against the
        // same bounds.
        return;
    }
}

} // namespace platform
