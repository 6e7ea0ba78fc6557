/*
 * Builds a component from its JSON record and sets fields on a component that exists.
 * readComponent finds the class by its "type", attaches a new instance to the object, then hands
 * the record to readComponentFields, which overrides also call directly.
 */
#include "platform/data/component_reader.hpp"

#include "platform/core/class_info.hpp"
#include "platform/core/component.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/data/load_guard.hpp"
#include "platform/data/placement_reader.hpp"

namespace platform {

void readComponent(const Value& j, SceneObject& o, LoadContext& ctx, std::size_t index) {
    const std::string at = "components[" + std::to_string(index) + "]";
    const ClassInfo* info = nullptr;
    readGuarded(ctx, at + ".type", [&] {
        if (!j.is_object()) throw FieldError("a component is {\"type\": \"Name\", fields...}");
        auto it = j.find("type");
        if (it == j.end() || !it->is_string()) throw FieldError("a component needs its \"type\" name");
        const auto type = it->get<std::string>();
        info = ClassRegistry::global().find(type);
        if (!info) throw FieldError("unknown component type '" + type + "'");
        if (!info->create)
            throw FieldError("'" + type + "' is an abstract type and cannot be placed on an object");
    });
    Component& c = o.addComponent(info->create());
    // The "type" key has already chosen the class, so it is skipped rather than looked up as a
    // field.
    readComponentFields(j, c, *info, ctx, {}, "type");
}

void readComponentFields(const Value& fields, Component& c, const ClassInfo& info, LoadContext& ctx,
                         const std::string& prefix, std::string_view skipKey) {
    for (auto& [key, value] : fields.items()) {
        if (!skipKey.empty() && key == skipKey) continue;
        // With prefix set["Lid"]. and key hits on a Marker, an error names set["Lid"].Marker.hits.
        readGuarded(ctx, prefix + info.name + "." + key, [&, &k = key, &v = value] {
            // Handled ahead of the lookup, so a described field called "enabled" would not be
            // reached.
            if (k == "enabled") {
                c.setEnabled(readBool(v));
                return;
            }
            const FieldInfo* f = info.field(k);
            if (!f) throw FieldError("unknown field '" + k + "' on " + info.name);
            f->read(c, v, ctx);
        });
    }
}

} // namespace platform
