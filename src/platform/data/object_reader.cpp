#include "platform/data/object_reader.hpp"

#include "platform/core/class_info.hpp"
#include "platform/core/component.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/data/load_guard.hpp"

#include <array>
#include <string_view>

namespace platform {
namespace {

constexpr std::array<std::string_view, 10> kObjectKeys = {
    "name", "tag", "active", "position", "rotation", "scale", "rect", "survives", "components", "children"};
// A template instance changes only the copied root's own placement.
constexpr std::array<std::string_view, 9> kInstanceKeys = {"template", "name",  "tag",  "active",  "position",
                                                           "rotation", "scale", "rect", "survives"};

template <std::size_t N>
bool allowed(const std::array<std::string_view, N>& keys, std::string_view key) {
    for (auto k : keys)
        if (k == key) return true;
    return false;
}

std::string joinPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

bool readBool(const Value& v) {
    if (!v.is_boolean()) throw FieldError("expected true or false");
    return v.get<bool>();
}

std::string readName(const Value& v) {
    if (!v.is_string()) throw FieldError("a name is a string");
    auto n = v.get<std::string>();
    if (n.empty()) throw FieldError("a name cannot be empty");
    if (n.find('/') != std::string::npos)
        throw FieldError("a name cannot hold '/', which separates path segments");
    return n;
}

Vec3 readScale(const Value& v) {
    if (!v.is_array() || v.size() < 2 || v.size() > 3) throw FieldError("a scale is [x, y] or [x, y, z]");
    for (auto& e : v)
        if (!e.is_number()) throw FieldError("a scale is [x, y] or [x, y, z] numbers");
    return {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : 1.0f};
}

void readRect(const Value& j, RectLayout& r, LoadContext& ctx) {
    if (!j.is_object())
        readGuarded(ctx, "rect",
                    [] { throw FieldError("a rect is {anchorMin, anchorMax, pivot, position, size}"); });
    for (auto& [key, v] : j.items()) {
        readGuarded(ctx, "rect." + key, [&, &k = key, &val = v] {
            if (k == "anchorMin")
                r.anchorMin = val.get<Vec2>();
            else if (k == "anchorMax")
                r.anchorMax = val.get<Vec2>();
            else if (k == "pivot")
                r.pivot = val.get<Vec2>();
            else if (k == "position")
                r.anchoredPosition = val.get<Vec2>();
            else if (k == "size")
                r.sizeDelta = val.get<Vec2>();
            else
                throw FieldError("unknown key '" + k + "'");
        });
    }
}

// The keys a plain object and a template instance share.
void readPlacement(const Value& j, SceneObject& o, LoadContext& ctx, bool isRoot) {
    if (auto it = j.find("tag"); it != j.end())
        readGuarded(ctx, "tag", [&] {
            if (!it->is_string()) throw FieldError("a tag is a string");
            o.tag = it->get<std::string>();
        });
    if (auto it = j.find("active"); it != j.end())
        readGuarded(ctx, "active", [&] { o.setActive(readBool(*it)); });
    if (auto it = j.find("survives"); it != j.end())
        readGuarded(ctx, "survives", [&] {
            o.survivesLoads = readBool(*it);
            if (o.survivesLoads && !isRoot) throw FieldError("only a root object can survive loads");
        });
    if (auto it = j.find("rect"); it != j.end()) {
        if (!o.rect) o.rect = RectLayout{};
        readRect(*it, *o.rect, ctx);
    }
    if (auto it = j.find("position"); it != j.end())
        readGuarded(ctx, "position", [&] {
            if (o.rect) throw FieldError("an interface object is placed by rect.position");
            o.setLocalPosition(it->get<Vec3>());
        });
    if (auto it = j.find("rotation"); it != j.end())
        readGuarded(ctx, "rotation", [&] {
            if (!it->is_number()) throw FieldError("a rotation is a number of degrees");
            o.localRotation = it->get<float>();
        });
    if (auto it = j.find("scale"); it != j.end())
        readGuarded(ctx, "scale", [&] { o.localScale = readScale(*it); });
}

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
    for (auto& [key, value] : j.items()) {
        if (key == "type") continue;
        readGuarded(ctx, info->name + "." + key, [&, &k = key, &v = value] {
            if (k == "enabled") {
                c.setEnabled(readBool(v));
                return;
            }
            const FieldInfo* f = info->field(k);
            if (!f) throw FieldError("unknown field '" + k + "' on " + info->name);
            f->read(c, v, ctx);
        });
    }
}

std::unique_ptr<SceneObject> instanceOf(const Value& j, LoadContext& ctx) {
    std::unique_ptr<SceneObject> o;
    readGuarded(ctx, "template", [&] {
        const Value& name = j["template"];
        if (!name.is_string()) throw FieldError("a template is named by its file name");
        auto* lib = ctx.engine() ? ctx.engine()->service<TemplateLibrary>() : nullptr;
        if (!lib) throw FieldError("no templates are available here (SceneLoader::install provides them)");
        TemplateRef t = lib->get(name.get<std::string>());
        o = Engine::copyTree(*t.root);
    });
    return o;
}

} // namespace

std::unique_ptr<SceneObject> readObject(const Value& j, LoadContext& ctx, const std::string& parentPath,
                                        std::size_t index, bool isRoot) {
    const std::string placeholder = "(object " + std::to_string(index) + ")";
    ctx.objectPath = joinPath(parentPath, placeholder);
    if (!j.is_object())
        readGuarded(ctx, "", [] { throw FieldError("an object is a JSON object {\"name\": ...}"); });

    const bool instance = j.contains("template");
    if (auto it = j.find("name"); it != j.end() && it->is_string())
        ctx.objectPath = joinPath(parentPath, it->get<std::string>());
    else if (instance && j["template"].is_string())
        ctx.objectPath = joinPath(parentPath, j["template"].get<std::string>());

    for (auto& [key, value] : j.items()) {
        bool ok = instance ? allowed(kInstanceKeys, key) : allowed(kObjectKeys, key);
        if (ok) continue;
        readGuarded(ctx, key, [&, &k = key] {
            if (instance && allowed(kObjectKeys, k))
                throw FieldError(
                    "a template instance sets only its root's name, tag, active, position, rotation, "
                    "scale, rect and survives");
            throw FieldError("unknown key '" + k + "'");
        });
    }

    std::unique_ptr<SceneObject> o;
    if (instance) {
        o = instanceOf(j, ctx);
        ctx.objectPath = joinPath(parentPath, o->name());
    } else if (!j.contains("name")) {
        readGuarded(ctx, "name", [] { throw FieldError("an object needs a name"); });
    }
    if (auto it = j.find("name"); it != j.end()) {
        std::string name;
        readGuarded(ctx, "name", [&] { name = readName(*it); });
        if (o)
            o->setName(name);
        else
            o = std::make_unique<SceneObject>(name);
    }
    const std::string path = ctx.objectPath;

    readPlacement(j, *o, ctx, isRoot);

    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array())
            readGuarded(ctx, "components", [] { throw FieldError("expected a list of components"); });
        for (std::size_t i = 0; i < it->size(); ++i)
            readComponent((*it)[i], *o, ctx, i);
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array())
            readGuarded(ctx, "children", [] { throw FieldError("expected a list of objects"); });
        for (std::size_t i = 0; i < it->size(); ++i) {
            o->addChild(readObject((*it)[i], ctx, path, i, false));
            ctx.objectPath = path;
        }
    }
    return o;
}

} // namespace platform
