/*
 * Describes a scene object as a JSON value and works out where it appears on screen. objectState
 * puts the whole together from the component, point and rectangle functions, which can also be
 * called alone. Screen positions are found in two steps, first in world units and then through the
 * main camera, so without a camera they are absent while the rest is still reported.
 */
#include "app/object_state.hpp"

#include "platform/core/class_info.hpp"
#include "platform/core/component.hpp"
#include "platform/core/engine.hpp"
#include "platform/view/camera.hpp"
#include "platform/view/collider.hpp"

#include <algorithm>
#include <exception>
#include <vector>

namespace platform::app {

Value componentFields(const Component& c) {
    Value fields = Value::object();
    // Fields are found through the class description; a class without one gives an empty object,
    // not an error.
    const ClassInfo* info = ClassRegistry::global().of(c);
    if (!info) return fields;
    for (const FieldInfo& f : info->fields) {
        // The catch sits inside the loop so that one field that throws is reported as an error in
        // its own place and the others are still read.
        try {
            fields[f.name] = f.write(c);
        } catch (const std::exception& e) {
            fields[f.name] = Value{{"error", e.what()}};
        }
    }
    return fields;
}

Value componentState(const Component& c) {
    Value out = Value::object();
    out["type"] = std::string(c.typeName());
    out["enabled"] = c.enabled();
    Value fields = componentFields(c);
    for (auto& [k, v] : fields.items()) {
        // A field called "type" or "enabled" must not hide the component's own.
        out[k == "type" || k == "enabled" ? "field." + k : k] = v;
    }
    return out;
}

Vec2 worldPointOf(const SceneObject& o) {
    if (o.isInterface()) {
        // The centre of the rectangle is used because the object's position need not lie there: a
        // local rectangle at -50, -20 sized 200 by 40 has its centre at 50, 0, which is then taken
        // to world units.
        Rect r = o.localRect();
        return o.transformPoint({r.x + r.w / 2, r.y + r.h / 2});
    }
    return o.position().xy();
}

std::optional<Vec2> screenPointOf(Engine& engine, const SceneObject& o) {
    Camera* camera = Camera::main(engine);
    if (!camera) return std::nullopt;
    return camera->worldToScreen(worldPointOf(o));
}

namespace {

// The object's outline in world units: its rectangle's corners, or its
// colliders' polygons.
std::vector<Vec2> worldOutline(const SceneObject& o) {
    std::vector<Vec2> points;
    if (o.isInterface()) {
        Rect r = o.localRect();
        for (Vec2 corner :
             {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x + r.w, r.y + r.h}, Vec2{r.x, r.y + r.h}})
            points.push_back(o.transformPoint(corner));
        return points;
    }
    // The corners of several colliders end up in one list. It is not a single closed polygon and
    // serves only for finding bounds.
    for (auto& c : o.components())
        if (auto* collider = dynamic_cast<const Collider*>(c.get())) {
            std::vector<Vec2> shape = collider->worldPolygon();
            points.insert(points.end(), shape.begin(), shape.end());
        }
    return points;
}

Value rectJson(Rect r) {
    return Value{{"left", r.x}, {"top", r.y}, {"width", r.w}, {"height", r.h}};
}

} // namespace

bool hasScreenShape(const SceneObject& o) {
    if (o.isInterface()) return true;
    return std::any_of(o.components().begin(), o.components().end(),
                       [](auto& c) { return dynamic_cast<const Collider*>(c.get()) != nullptr; });
}

std::optional<Rect> screenRectOf(Engine& engine, const SceneObject& o) {
    Camera* camera = Camera::main(engine);
    std::vector<Vec2> outline = worldOutline(o);
    // An object with neither a rectangle nor collider points has nothing to measure, and
    // outline[0] below needs at least one point.
    if (!camera || outline.empty()) return std::nullopt;
    Vec2 lo = camera->worldToScreen(outline[0]), hi = lo;
    // Both ends are tracked on both axes, since the lowest corner in the world need not be the
    // lowest on screen. Screen points 10, 40 and 110, 90 give left 10, top 40, width 100 and
    // height 50. For a rotated shape this is the upright box around it.
    for (Vec2 w : outline) {
        Vec2 s = camera->worldToScreen(w);
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Value objectState(Engine& engine, const SceneObject& o) {
    Value out = Value::object();
    out["path"] = o.path();
    out["name"] = o.name();
    out["tag"] = o.tag;
    out["activeSelf"] = o.activeSelf();
    out["activeInHierarchy"] = o.activeInHierarchy();
    out["position"] = o.position();
    out["localPosition"] = o.localPosition();
    if (auto s = screenPointOf(engine, o))
        out["screen"] = *s;
    else
        out["screen"] = nullptr;
    // A reader can tell two cases apart: no "screenRect" key means the object has no shape to
    // show, while null means it has one but no rectangle could be worked out, for instance without
    // a camera.
    if (hasScreenShape(o)) {
        if (auto r = screenRectOf(engine, o))
            out["screenRect"] = rectJson(*r);
        else
            out["screenRect"] = nullptr;
    }
    Value comps = Value::array();
    for (auto& c : o.components())
        comps.push_back(componentState(*c));
    out["components"] = std::move(comps);
    // Children are listed by name and not described in turn, which keeps the result from growing
    // with the whole subtree.
    Value children = Value::array();
    for (auto& ch : o.children())
        children.push_back(ch->name());
    out["children"] = std::move(children);
    return out;
}

} // namespace platform::app
