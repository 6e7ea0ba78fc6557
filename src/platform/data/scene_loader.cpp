/*
 * Turns scene and template files into detached object trees and the build list into entries, and
 * connects the loader to an engine. Each load finds the path in the data folder, parses the JSON
 * and opens a LoadContext for error messages. Objects take two phases: the trees are built first,
 * and the fix-ups then resolve their references. Installing must come before loading scenes that
 * use templates or catalogues, since those come from the engine's services.
 */
#include "platform/data/scene_loader.hpp"

#include "platform/data/catalogue_library.hpp"
#include "platform/data/json_file.hpp"
#include "platform/data/load_guard.hpp"
#include "platform/data/object_reader.hpp"
#include "platform/data/template_files.hpp"

#include <set>

namespace platform {
namespace {

// Stops at the first key outside the list. The caller must already know that doc is an object.
void onlyKeys(const Value& doc, LoadContext& ctx, std::initializer_list<std::string_view> keys) {
    for (auto& [key, value] : doc.items()) {
        bool known = false;
        for (auto k : keys)
            known = known || k == key;
        if (!known) readGuarded(ctx, key, [&k = key] { throw FieldError("unknown key '" + k + "'"); });
    }
}

// A file name the caller gave that cannot be in the data folder.
std::string pathIn(const DataFolder& folder, const std::string& file) {
    // No LoadContext exists yet at this point, so the file name is put into the LoadError by hand.
    try {
        return folder.path(file);
    } catch (const FieldError& e) {
        throw LoadError(file + ": " + e.what());
    }
}

// Missing, non-string and empty values give the same error. It is a FieldError, so calls belong
// inside readGuarded.
std::string readString(const Value& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string() || it->get<std::string>().empty())
        throw FieldError(std::string("needs a \"") + key + "\" string");
    return it->get<std::string>();
}

} // namespace

std::vector<std::unique_ptr<SceneObject>> SceneLoader::loadScene(Engine& engine,
                                                                 const std::string& file) const {
    const std::string path = pathIn(folder_, file);
    Value doc = readJsonFile(path);
    LoadContext ctx(&engine, path);
    if (!doc.is_object()) ctx.fail("a scene is {\"objects\": [...]}");
    onlyKeys(doc, ctx, {"objects"});
    auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array())
        readGuarded(ctx, "objects", [] { throw FieldError("a scene needs a list of \"objects\""); });

    std::vector<std::unique_ptr<SceneObject>> roots;
    for (std::size_t i = 0; i < objects->size(); ++i) {
        roots.push_back(readObject((*objects)[i], ctx, "", i, true));
        // The raw pointers stay good as roots grows, since only the unique_ptrs move, not the
        // objects.
        ctx.roots.push_back(roots.back().get());
    }
    ctx.objectPath.clear();
    // Run after the last root, so an object can refer to one listed later in the file.
    ctx.runFixups();
    return roots;
}

std::unique_ptr<SceneObject> SceneLoader::loadObjectFile(Engine& engine, const std::string& file) const {
    const std::string path = pathIn(folder_, file);
    Value doc = readJsonFile(path);
    LoadContext ctx(&engine, path);
    auto root = readObject(doc, ctx, "", 0, true);
    ctx.roots = {root.get()};
    ctx.runFixups();
    return root;
}

std::vector<BuildEntry> SceneLoader::loadBuildList(const std::string& file) const {
    const std::string path = pathIn(folder_, file);
    Value doc = readJsonFile(path);
    // No engine is needed, as only names and file strings are read.
    LoadContext ctx(nullptr, path);
    if (!doc.is_object()) ctx.fail("a build list is {\"scenes\": [...]}");
    // "settings" is the game's, read by the program at start.
    onlyKeys(doc, ctx, {"scenes", "settings"});
    if (auto settings = doc.find("settings"); settings != doc.end() && !settings->is_object())
        readGuarded(ctx, "settings", [] { throw FieldError("the build's settings are an object"); });
    auto scenes = doc.find("scenes");
    if (scenes == doc.end() || !scenes->is_array())
        readGuarded(ctx, "scenes", [] { throw FieldError("a build list needs a list of \"scenes\""); });

    std::vector<BuildEntry> list;
    std::set<std::string> names;
    for (std::size_t i = 0; i < scenes->size(); ++i) {
        const Value& s = (*scenes)[i];
        ctx.objectPath = "scenes[" + std::to_string(i) + "]";
        if (!s.is_object()) ctx.fail("a scene entry is {\"name\", \"file\"}");
        onlyKeys(s, ctx, {"name", "file"});
        BuildEntry e;
        readGuarded(ctx, "name", [&] {
            e.name = readString(s, "name");
            // insert reports false for a name already seen, so the second entry with it fails.
            if (!names.insert(e.name).second) throw FieldError("scene '" + e.name + "' is listed twice");
        });
        readGuarded(ctx, "file", [&] {
            e.file = readString(s, "file");
            // Found here, a missing scene file stops the build list instead of a later scene
            // change.
            if (!folder_.exists(e.file)) throw FieldError("missing file " + folder_.path(e.file));
        });
        list.push_back(std::move(e));
    }
    return list;
}

void SceneLoader::install(Engine& engine) const {
    // This must stay first: bad data makes it throw, and nothing has been set on the engine yet.
    auto list = loadBuildList();
    engine.setBuildList(std::move(list));
    // The builder holds its own copy of the loader, so it keeps working after this SceneLoader is
    // gone.
    engine.setSceneBuilder(
        [loader = *this](Engine& e, const BuildEntry& entry) { return loader.loadScene(e, entry.file); });
    engine.setService<DataFolder>(std::make_shared<DataFolder>(folder_));
    engine.setService<TemplateLibrary>(std::make_shared<TemplateFiles>(engine, folder_));
    engine.setService<CatalogueLibrary>(std::make_shared<CatalogueLibrary>(&engine, folder_));
}

} // namespace platform
