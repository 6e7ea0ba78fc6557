/*
 * Finds the object a parsed target means in the running game, and the screen point to use for it.
 * Fields are read through the class descriptions in their printed form, so a reference arrives as
 * an object path and is looked up again by that path. Helpers throw NotFound with the reason as
 * soon as a step has no answer, and resolveTarget() turns it into a message. A type query also
 * compares fields with the game's state, which is fetched when first needed and kept for that one
 * search.
 */
#include "app/target_resolver.hpp"

#include "app/json_path.hpp"
#include "app/object_state.hpp"
#include "app/scene_controller.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/component.hpp"
#include "platform/core/engine.hpp"

namespace platform::app {
namespace {

// Carries the reason out of the nested lookups. It does not derive from std::exception, so
// resolveTarget() catches it separately, and catch blocks for std::exception in between let it
// pass.
struct NotFound {
    std::string why;
};

// For `size.w` this gives `size` and the next function gives `w`; for plain `size` they give
// `size` and an empty string.
std::string firstSegment(const std::string& dotted) {
    return dotted.substr(0, dotted.find('.'));
}
std::string afterFirstSegment(const std::string& dotted) {
    auto dot = dotted.find('.');
    return dot == std::string::npos ? std::string() : dotted.substr(dot + 1);
}

// A described field of a component, as printed.
Value fieldValue(const Component& c, const std::string& name) {
    // A class that is not described and a field that is missing end in the same message.
    const ClassInfo* info = ClassRegistry::global().of(c);
    const FieldInfo* f = info ? info->field(name) : nullptr;
    if (!f) throw NotFound{std::string(c.typeName()) + " has no field '" + name + "'"};
    return f->write(c);
}

// A printed reference (an object path), or an entry of a printed list of them.
SceneObject* referredObject(Engine& engine, const Value& v, std::optional<int> index,
                            const std::string& what) {
    // Points into `v` and copies nothing, so `v` must live until the lookup is done.
    const Value* at = &v;
    if (index) {
        if (!v.is_array()) throw NotFound{what + " is not a list"};
        // Parsed indexes are digits only, so the cast does not wrap a negative number. With 3
        // entries, [2] is the last one accepted.
        if (static_cast<std::size_t>(*index) >= v.size())
            throw NotFound{what + " has " + std::to_string(v.size()) + " entries, no [" +
                           std::to_string(*index) + "]"};
        at = &v[static_cast<std::size_t>(*index)];
    } else if (v.is_array()) {
        throw NotFound{what + " is a list: pick an entry with [i]"};
    }
    if (at->is_null()) throw NotFound{what + " refers to nothing"};
    if (!at->is_string()) throw NotFound{what + " is not a reference to an object"};
    SceneObject* o = findByPath(engine, at->get<std::string>());
    if (!o) throw NotFound{what + " refers to '" + at->get<std::string>() + "', which is gone"};
    return o;
}

// An empty path means the object itself.
SceneObject* below(SceneObject* o, const std::string& path) {
    if (path.empty()) return o;
    SceneObject* b = o->find(path);
    if (!b) throw NotFound{"'" + o->path() + "' has nothing at '" + path + "'"};
    return b;
}

bool conditionHolds(const Component& c, const FieldCondition& cond, const std::function<Value()>& state,
                    std::optional<Value>& stateCache) {
    const ClassInfo* info = ClassRegistry::global().of(c);
    const FieldInfo* f = info ? info->field(firstSegment(cond.fieldPath)) : nullptr;
    // Not an error here: the search may meet a derived class or another instance that does match.
    // findObject() explains an undescribed field once nothing was found.
    if (!f) return false;
    Value v;
    // A field that cannot be written out counts as no match, so one broken component does not stop
    // the search.
    try {
        v = f->write(c);
    } catch (const std::exception&) {
        return false;
    }
    const Value* actual = walkDotted(v, afterFirstSegment(cond.fieldPath));
    if (!actual) return false;
    if (!cond.fromState) return valueMatchesText(*actual, cond.value);
    // The state is collected at most once per search, and not at all unless a `$` condition gets
    // this far, so objects are compared with the same snapshot.
    if (!stateCache) stateCache = state ? state() : Value();
    const Value* wanted = walkDotted(*stateCache, cond.value);
    // Throws instead of returning false: the state is the same for the remaining objects, so
    // looking further could not help.
    if (!wanted) throw NotFound{"the state has nothing at '$" + cond.value + "'"};
    return valuesMatch(*actual, *wanted);
}

// Depth first in tree order, active objects only.
const Component* firstMatching(const SceneObject& o, const ClassInfo& type, const ScriptTarget& wanted,
                               const std::function<Value()>& state, std::optional<Value>& stateCache) {
    // Returning here skips the children too, so an object below an inactive parent is not found
    // even if it is active itself.
    if (!o.activeSelf() || o.destroyed()) return nullptr;
    for (auto& c : o.components()) {
        // Components of a class derived from the wanted one may match as well.
        if (!type.isInstance(*c)) continue;
        bool all = true;
        for (auto& cond : wanted.conditions)
            if (!conditionHolds(*c, cond, state, stateCache)) {
                all = false;
                break;
            }
        if (all) return c.get();
    }
    // The object's own components were tried first, so a parent wins over its children.
    for (auto& ch : o.children())
        if (auto* found = firstMatching(*ch, type, wanted, state, stateCache)) return found;
    return nullptr;
}

SceneObject* findObject(Engine& engine, const ScriptTarget& wanted, const std::function<Value()>& state) {
    switch (wanted.kind) {
    // resolveTarget() answers points before calling this, so its callers get no null for the other
    // kinds.
    case ScriptTarget::Kind::Point:
        return nullptr;
    case ScriptTarget::Kind::Path: {
        SceneObject* o = findByPath(engine, wanted.path);
        if (!o) throw NotFound{"no object at '" + wanted.path + "'"};
        return o;
    }
    case ScriptTarget::Kind::ControllerField: {
        Component* controller = sceneController(engine);
        if (!controller) throw NotFound{"the scene has no controller on its main camera"};
        Value v = fieldValue(*controller, wanted.name);
        std::string what = std::string(controller->typeName()) + "." + wanted.name;
        return below(referredObject(engine, v, wanted.index, what), wanted.path);
    }
    case ScriptTarget::Kind::TypeQuery: {
        const ClassInfo* type = ClassRegistry::global().find(wanted.name);
        if (!type) throw NotFound{"no class is described as '" + wanted.name + "'"};
        std::optional<Value> stateCache;
        const Component* found = nullptr;
        // Roots are tried in engine order and the first match ends the search; later matches are
        // not reported as ambiguous.
        for (auto& root : engine.roots())
            if ((found = firstMatching(*root, *type, wanted, state, stateCache))) break;
        if (!found) {
            // A field the class does not describe can never match: say so.
            for (auto& cond : wanted.conditions)
                if (!type->field(firstSegment(cond.fieldPath)))
                    throw NotFound{"no active object has a matching " + wanted.name + ": " + wanted.name +
                                   " has no field '" + firstSegment(cond.fieldPath) + "'"};
            throw NotFound{"no active object has a matching " + wanted.name};
        }
        // The reference is read from the component that matched, not from another of the same type
        // on the object.
        SceneObject* o = &found->object();
        if (!wanted.refField.empty()) {
            std::string what = wanted.name + "." + wanted.refField;
            o = referredObject(engine, fieldValue(*found, wanted.refField), wanted.refIndex, what);
        }
        return below(o, wanted.path);
    }
    }
    return nullptr;
}

} // namespace

// `/A/B/C` and `A/B/C` are the same: the root is `A` and `B/C` is looked up below it. Null for an
// empty path or when nothing is there.
SceneObject* findByPath(Engine& engine, const std::string& path) {
    std::string p = path;
    if (!p.empty() && p.front() == '/') p.erase(0, 1);
    if (p.empty()) return nullptr;
    auto slash = p.find('/');
    std::string first = p.substr(0, slash);
    std::string rest = slash == std::string::npos ? std::string() : p.substr(slash + 1);
    for (auto& r : engine.roots()) {
        // Roots may share a name, so a root without the rest of the path does not end the loop;
        // the next one of that name is tried.
        if (r->destroyed() || r->name() != first) continue;
        SceneObject* o = rest.empty() ? r.get() : r->find(rest);
        if (o && !o->destroyed()) return o;
    }
    // A path with a slash must start at a root. A bare name falls back to a search by the engine,
    // and one that includes inactive objects comes last.
    if (slash != std::string::npos) return nullptr;
    if (SceneObject* o = engine.find(p)) return o;
    return engine.findIncludingInactive(p);
}

Resolution resolveTarget(Engine& engine, const ScriptTarget& wanted, const std::function<Value()>& state) {
    try {
        if (wanted.kind == ScriptTarget::Kind::Point) return {ResolvedTarget{nullptr, wanted.point}, {}};
        SceneObject* o = findObject(engine, wanted, state);
        // findObject() either throws or returns an object for these kinds, so `o` can be
        // dereferenced.
        return {ResolvedTarget{o, screenPointOf(engine, *o)}, {}};
    } catch (const NotFound& e) {
        return {std::nullopt, "unknown target '" + wanted.text + "': " + e.why};
    } catch (const std::exception& e) {
        return {std::nullopt, "unknown target '" + wanted.text + "': " + e.what()};
    }
}

} // namespace platform::app
