/*
 * Turns a JSON object into a tree of SceneObjects, depth first. readObject starts a path and
 * readTree does the rest for each level: check the keys, create the object or copy a template,
 * then apply placement, overrides, components and children in that order. One PathBuilder is
 * shared by all levels, and ctx.objectPath has to follow it so that errors name the right object.
 */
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

// "template" is absent because its presence alone selects the other list.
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

// Far deeper than any real scene; a deeper file is a mistake (or a tester's
// mutation) that would otherwise run the reader off its stack.
constexpr std::size_t kMaxDepth = 256;

// The path of the object being read, grown by one segment on the way down
// and cut back on the way up, so that no level keeps a copy of its own.
class PathBuilder {
  public:
    // Returns the old length, which pop() needs to undo the step: pushing "Shelf" onto "Room"
    // returns 4 and gives "Room/Shelf", and pop(4) leaves "Room".
    std::size_t push(std::string_view name) {
        std::size_t mark = path_.size();
        if (!path_.empty()) path_ += '/';
        path_ += name;
        return mark;
    }
    void pop(std::size_t mark) { path_.resize(mark); }
    const std::string& str() const { return path_; }

  private:
    std::string path_;
};

std::string readName(const Value& v) {
    if (!v.is_string()) throw FieldError("a name is a string");
    auto n = v.get<std::string>();
    if (n.empty()) throw FieldError("a name cannot be empty");
    // A slash would also make the object unreachable by the paths used in "set".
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
        // The library's tree is shared and const, so each instance gets a copy of its own to
        // change.
        o = Engine::copyTree(*t.root);
    });
    return o;
}

std::unique_ptr<SceneObject> readTree(const Value& j, LoadContext& ctx, PathBuilder& path, std::size_t index,
                                      bool isRoot, std::size_t depth) {
    // Stands in until a name is known, so even a nameless or malformed entry can be located, as in
    // "Room/(object 3)".
    const std::size_t mark = path.push("(object " + std::to_string(index) + ")");
    ctx.objectPath = path.str();
    if (!j.is_object())
        readGuarded(ctx, "", [] { throw FieldError("an object is a JSON object {\"name\": ...}"); });

    const bool instance = j.contains("template");
    auto rename = [&](std::string_view name) {
        path.pop(mark);
        path.push(name);
        ctx.objectPath = path.str();
    };
    // A provisional name for messages only; readName checks it later. If it is not a string, the
    // placeholder or the template's name serves instead.
    if (auto it = j.find("name"); it != j.end() && it->is_string())
        rename(it->get_ref<const std::string&>());
    else if (instance && j["template"].is_string())
        rename(j["template"].get_ref<const std::string&>());

    // All keys are checked before anything is built, so a misspelt key is reported ahead of bad
    // values.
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
        // The copy must exist before "name" is read, because an instance's name renames the copied
        // root instead of creating an object.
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
    rename(o->name());

    readPlacement(j, *o, ctx, isRoot);
    // Only instances get here with a "set", since the key check refuses it on plain objects.
    if (auto it = j.find("set"); it != j.end()) applyOverrides(*it, *o, ctx);

    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array())
            readGuarded(ctx, "components", [] { throw FieldError("expected a list of components"); });
        for (std::size_t i = 0; i < it->size(); ++i)
            readComponent((*it)[i], *o, ctx, i);
    }
    checkPictureRect(*o, ctx);
    if (auto it = j.find("children"); it != j.end()) {
        ctx.objectPath = path.str();
        if (!it->is_array())
            readGuarded(ctx, "children", [] { throw FieldError("expected a list of objects"); });
        // The top object has depth 0, so depth 255 is the last one allowed, which makes 256
        // levels. An object there may still have an empty list of children.
        if (!it->empty() && depth + 1 >= kMaxDepth)
            readGuarded(ctx, "children", [] {
                throw FieldError("objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
            });
        for (std::size_t i = 0; i < it->size(); ++i) {
            // The child has cut the shared path back by the time it returns, but ctx.objectPath
            // still names the child and must be set again. If a read throws, the unique_ptrs free
            // the part of the tree already built.
            o->addChild(readTree((*it)[i], ctx, path, i, false, depth + 1));
            ctx.objectPath = path.str();
        }
    }
    path.pop(mark);
    return o;
}

} // namespace

// parentPath may hold several segments and goes in as one piece; when empty, paths start at the
// object's own name. The index serves only for the placeholder in messages.
std::unique_ptr<SceneObject> readObject(const Value& j, LoadContext& ctx, const std::string& parentPath,
                                        std::size_t index, bool isRoot) {
    PathBuilder path;
    if (!parentPath.empty()) path.push(parentPath);
    return readTree(j, ctx, path, index, isRoot, 0);
}

} // namespace platform
