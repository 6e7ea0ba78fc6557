/*
 * Applies the entries of a "set" to a freshly copied template tree. For each entry applyOverrides
 * resolves the key to an object, points ctx.objectPath at it and passes it to applyEntry, which
 * changes component fields first and placement afterwards. Errors pass through readGuarded, so
 * they carry both the object's path and the key inside "set".
 */
#include "platform/data/instance_overrides.hpp"

#include "platform/core/class_info.hpp"
#include "platform/core/component.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/data/component_reader.hpp"
#include "platform/data/load_guard.hpp"
#include "platform/data/placement_reader.hpp"

#include <array>
#include <map>
#include <string_view>

namespace platform {
namespace {

constexpr std::array<std::string_view, 6> kPlacementKeys = {"tag",      "active", "position",
                                                            "rotation", "scale",  "rect"};

bool isPlacementKey(std::string_view key) {
    for (auto k : kPlacementKeys)
        if (k == key) return true;
    return false;
}

// Why a key that is neither placement nor a component cannot be set.
const char* refusal(std::string_view key) {
    if (key == "name") return "objects inside an instance keep the template's names";
    if (key == "survives") return "only the instance itself can survive loads";
    if (key == "components" || key == "children")
        return "an instance cannot add components or children: make another template";
    if (key == "template" || key == "set") return "an override changes an object; it cannot place a template";
    // Null means only that the key has no special refusal; applyEntry still has to find it as a
    // component type.
    return nullptr;
}

std::string childrenOf(const SceneObject& o) {
    if (o.childCount() == 0) return "it has no children";
    std::string names;
    for (auto& c : o.children())
        names += (names.empty() ? "" : ", ") + c->name();
    return "its children: " + names;
}

// The object at `path` below `root`, by names or child indices.
SceneObject& objectAt(SceneObject& root, std::string_view path) {
    SceneObject* cur = &root;
    std::string reached = "the instance root";
    // For "Lid/0" the first pass takes "Lid" and leaves "0"; the second finds no slash, takes the
    // rest and stops. An empty path skips the loop and yields the root.
    while (!path.empty()) {
        auto slash = path.find('/');
        auto seg = path.substr(0, slash);
        // Catches a leading or doubled slash: after "Lid", the key "Lid//0" leaves "/0", whose
        // first segment is empty.
        if (seg.empty())
            throw FieldError("a path below the instance is names or child indices joined by single '/' "
                             "(\"\" is the instance root)");
        SceneObject* next = cur->findChild(seg);
        if (!next)
            throw FieldError("no object '" + std::string(seg) + "' below " + reached + " (" +
                             childrenOf(*cur) + ")");
        cur = next;
        reached = "'" + cur->name() + "'";
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
        // Without this check "Lid/" would end the loop and quietly count as "Lid".
        if (path.empty()) throw FieldError("a path below the instance does not end with '/'");
    }
    return *cur;
}

// Builds the path from object names, so a key using indices still gives a readable message:
// "Lid/0" becomes "Lid/Hook" if that child is called Hook. The object must be the root or lie
// below it, because the walk up stops only there. The root itself gives an empty string.
std::string namesBelow(const SceneObject& root, const SceneObject& o) {
    std::string p;
    for (const SceneObject* at = &o; at != &root; at = at->parent())
        p = p.empty() ? at->name() : at->name() + "/" + p;
    return p;
}

// Goes through every component even after a match, because two matches are refused and the message
// for no match lists all the types carried.
Component& componentOf(SceneObject& o, const ClassInfo& info) {
    Component* found = nullptr;
    int count = 0;
    std::string carried;
    for (auto& c : o.components()) {
        carried += (carried.empty() ? "" : ", ") + std::string(c->typeName());
        if (info.isInstance(*c)) {
            found = found ? found : c.get();
            ++count;
        }
    }
    if (!found)
        throw FieldError("the object has no " + info.name + " (it carries " +
                         (carried.empty() ? std::string("no components") : carried) + ")");
    if (count > 1)
        throw FieldError("the object carries " + std::to_string(count) + " components of type " + info.name +
                         "; an override cannot tell them apart");
    return *found;
}

void applyEntry(const Value& entry, SceneObject& o, bool isRoot, LoadContext& ctx,
                const std::string& prefix) {
    for (auto& [key, value] : entry.items()) {
        if (isPlacementKey(key)) {
            // Placement keys are only screened in this loop; for other objects readPlacement takes
            // them from the whole entry after it.
            if (isRoot)
                readGuarded(ctx, prefix + key, [&k = key] {
                    throw FieldError("the instance's own keys place its root: write \"" + k +
                                     "\" beside \"template\"");
                });
            continue;
        }
        const ClassInfo* info = nullptr;
        Component* c = nullptr;
        readGuarded(ctx, prefix + key, [&, &k = key, &v = value] {
            // Comes before the registry lookup so that a key such as "children" gets its specific
            // reason instead of the unknown key message.
            if (const char* why = refusal(k)) throw FieldError(why);
            info = ClassRegistry::global().find(k);
            if (!info) throw FieldError("unknown key or component type '" + k + "'");
            c = &componentOf(o, *info);
            if (!v.is_object()) throw FieldError("a component's override is {\"field\": value, ...}");
        });
        // Runs outside the guard above because readComponentFields guards each field itself. Both
        // pointers are set by now, since every failed check throws.
        readComponentFields(value, *c, *info, ctx, prefix);
    }
    if (!isRoot) readPlacement(entry, o, ctx, false, prefix);
    checkPictureRect(o, ctx, isRoot ? std::string() : prefix);
}

} // namespace

void applyOverrides(const Value& set, SceneObject& root, LoadContext& ctx) {
    const std::string instancePath = ctx.objectPath;
    if (!set.is_object())
        readGuarded(ctx, "set", [] {
            throw FieldError("\"set\" maps paths below the instance to changes: {\"Child\": {...}}");
        });
    // Keyed by object, not by text, because a name and an index can reach the same one: "Lid" and
    // "0" collide when Lid is child 0.
    std::map<const SceneObject*, std::string> seen; // object -> its key
    for (auto& [key, entry] : set.items()) {
        const std::string prefix = "set[\"" + key + "\"]";
        SceneObject* target = nullptr;
        readGuarded(ctx, prefix, [&, &k = key, &e = entry] {
            target = &objectAt(root, k);
            if (auto [it, added] = seen.emplace(target, k); !added)
                throw FieldError("\"" + it->second + "\" names the same object: one object, one entry");
            if (!e.is_object()) throw FieldError("an override is {placement keys..., \"Type\": {fields...}}");
        });
        const std::string below = namesBelow(root, *target);
        // For an instance at "Room/Box", the key "Lid/0" with a child named Hook reports errors at
        // "Room/Box/Lid/Hook". The instance's path is put back after each entry, as the caller
        // goes on using it.
        ctx.objectPath = below.empty() ? instancePath : instancePath + "/" + below;
        applyEntry(entry, *target, target == &root, ctx, prefix + ".");
        ctx.objectPath = instancePath;
    }
}

} // namespace platform
