/*
 * Postpones reference lookups until runFixups() is called, then resolves them by path. defer()
 * stores each with the object and field being read. runFixups() restores that pair, so where() and
 * fail() name the right place.
 */
#include "platform/core/load_context.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/scene_object.hpp"

namespace platform {

// "/Canvas/Menu" looks for "Menu" under a root named "Canvas"; roots sharing that name are tried
// in order. Never returns null, which callers rely on.
SceneObject* LoadContext::resolvePath(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    auto slash = path.find('/');
    auto first = path.substr(0, slash);
    auto rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (SceneObject* r : roots) {
        if (r->name() == first) {
            SceneObject* o = rest.empty() ? r : r->find(rest);
            if (o) return o;
        }
    }
    // A template's own paths may leave out its root's name.
    if (roots.size() == 1)
        if (SceneObject* o = roots.front()->find(path)) return o;
    throw FieldError("unknown object path '" + std::string(path) + "'");
}

void LoadContext::defer(std::function<void()> fixup) {
    fixups_.push_back({objectPath, field, std::move(fixup)});
}

void LoadContext::runFixups() {
    // Moved out first, so a fixup that defers another cannot disturb this loop; the new one waits
    // for the next run.
    auto pending = std::move(fixups_);
    fixups_.clear();
    for (auto& f : pending) {
        objectPath = f.objectPath;
        field = f.field;
        try {
            f.run();
        } catch (const LoadError&) {
            // Passed on as it is, since fail() would put a second place in front.
            throw;
        } catch (const std::exception& e) {
            fail(e.what());
        }
    }
}

std::string LoadContext::where() const {
    std::string w = file_;
    w += ": object '" + (objectPath.empty() ? std::string("(root)") : objectPath) + "'";
    if (!field.empty()) w += ": field '" + field + "'";
    return w;
}

void LoadContext::fail(const std::string& what) const {
    throw LoadError(where() + ": " + what);
}

} // namespace platform
