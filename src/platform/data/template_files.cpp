/*
 * Loads template files on demand and shares each finished prototype between callers, keeping track
 * of loads in progress to detect cycles.
 */
#include "platform/data/template_files.hpp"

#include "platform/core/scene_object.hpp"
#include "platform/data/load_guard.hpp"
#include "platform/data/scene_loader.hpp"

namespace platform {

TemplateFiles::TemplateFiles(Engine& engine, DataFolder folder)
    : engine_(engine), folder_(std::move(folder)) {}

TemplateRef TemplateFiles::get(const std::string& name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    const std::string relative = "templates/" + name + ".json";
    if (!folder_.exists(relative))
        throw FieldError("unknown template '" + name + "' (no file " + folder_.path(relative) + ")");
    // A name still in loading_ means this call came from within its own load: a holds b, b holds
    // a, and the second get of a stops here.
    if (loading_.count(name)) throw FieldError("template '" + name + "' needs itself");

    loading_.insert(name);
    std::unique_ptr<SceneObject> root;
    try {
        root = SceneLoader(folder_).loadObjectFile(engine_, relative);
    } catch (const LoadError& e) {
        // Cleared so a later get tries the file again instead of reporting a cycle.
        loading_.erase(name);
        throw NestedLoadError(e.what());
    }
    loading_.erase(name);
    TemplateRef ref{name, std::shared_ptr<const SceneObject>(std::move(root))};
    cache_.emplace(name, ref);
    return ref;
}

} // namespace platform
