#include "platform/data/object_reader.hpp"

#include "platform/core/class_info.hpp"
#include "platform/core/component.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/data/component_reader.hpp"
#include "platform/data/instance_overrides.hpp"
#include "platform/data/load_guard.hpp"
#include "platform/data/placement_reader.hpp"

#include <array>
#include <string_view>

namespace platform {
namespace {

constexpr std::array<std::string_view, 10> kObjectKeys = {
    "name", "tag", "active", "position", "rotation", "scale", "rect", "survives", "components", "children"};
// A template instance places the copied root and changes the rest of the
// copy through "set".
constexpr std::array<std::string_view, 10> kInstanceKeys = {
    "template", "name", "tag", "active", "position", "rotation", "scale", "rect", "survives", "set"};

template <std::size_t N>
bool allowed(const std::array<std::string_view, N>& keys, std::string_view key) {
    for (auto k : keys)
        if (k == key) return true;
    return false;
}

std::string joinPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

std::string readName(const Value& v) {
    if (!v.is_string()) throw FieldError("a name is a string");
    auto n = v.get<std::string>();
    if (n.empty()) throw FieldError("a name cannot be empty");
    if (n.find('/') != std::string::npos)
        throw FieldError("a name cannot hold '/', which separates path segments");
    return n;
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
                throw FieldError("a template instance cannot add components or children: change the "
                                 "template's own with \"set\", or make another template");
            if (k == "set") throw FieldError("only a template instance takes \"set\"");
            throw FieldError("unknown key '" + k + "'");
        });
    }

    std::unique_ptr<SceneObject> o;
    if (instance) {
        o = instanceOf(j, ctx);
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
    // An instance is named by its own "name", else by the template's root.
    ctx.objectPath = joinPath(parentPath, o->name());
    const std::string path = ctx.objectPath;

    readPlacement(j, *o, ctx, isRoot);
    if (auto it = j.find("set"); it != j.end()) applyOverrides(*it, *o, ctx);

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
