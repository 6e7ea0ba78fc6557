#include "app/object_state.hpp"

#include "platform/core/class_info.hpp"
#include "platform/core/component.hpp"
#include "platform/core/engine.hpp"
#include "platform/view/camera.hpp"

#include <exception>

namespace platform::app {

Value componentFields(const Component& c) {
    Value fields = Value::object();
    const ClassInfo* info = ClassRegistry::global().of(c);
    if (!info) return fields;
    for (const FieldInfo& f : info->fields) {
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
    Value comps = Value::array();
    for (auto& c : o.components())
        comps.push_back(componentState(*c));
    out["components"] = std::move(comps);
    Value children = Value::array();
    for (auto& ch : o.children())
        children.push_back(ch->name());
    out["children"] = std::move(children);
    return out;
}

} // namespace platform::app
