/*
 * Collects the picture names a scene uses by walking its JSON without building any objects, then
 * looks for the matching files. The build list gives the scene file, and a recursive walk gathers
 * sprite names and follows templates into their own files. Missing or malformed data yields fewer
 * names rather than an error.
 */
#include "app/startup_pictures.hpp"

#include "platform/base/value.hpp"

#include <fstream>
#include <set>

namespace platform::app {
namespace {

namespace fs = std::filesystem;

// Parsing runs with exceptions off: bad JSON gives a discarded value, which is neither array nor
// object, so callers pass over it like a missing file.
Value readJson(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return Value();
    return Value::parse(in, nullptr, false);
}

// A data file's name must stay below its folder.
bool plainName(const std::string& name) {
    // Checked by path part: `a/../b` is refused, while `a..b` is an ordinary name.
    if (name.empty() || name.front() == '/') return false;
    for (const auto& part : fs::path(name))
        if (part == "..") return false;
    return true;
}

// Gathers names across one scene. The sets drop duplicates and put the sprites in name order.
struct Walk {
    const fs::path& data;
    std::set<std::string> sprites;
    std::set<std::string> templates;

    void value(const Value& v, int depth) {
        // Bounds the recursion through nested data and chained templates, which share this depth
        // count.
        if (depth > 64) return;
        if (v.is_array()) {
            for (const auto& e : v)
                value(e, depth + 1);
            return;
        }
        if (!v.is_object()) return;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (it.value().is_string()) {
                const std::string& s = it.value().get_ref<const std::string&>();
                // The part from '#' on is cut, so `base#2` and `base#3` both give `base`; without
                // a '#', the whole name is kept.
                if (it.key() == "sprite") sprites.insert(s.substr(0, s.find('#')));
                if (it.key() == "template") templateFile(s, depth);
            } else {
                value(it.value(), depth + 1);
            }
        }
    }

    void templateFile(const std::string& name, int depth) {
        // The name is recorded before its file is read, so a template that places itself, directly
        // or through another, is not entered again.
        if (!plainName(name) || !templates.insert(name).second) return;
        value(readJson(data / "templates" / (name + ".json")), depth + 1);
    }
};

} // namespace

std::vector<std::string> scenePictureNames(const fs::path& dataDir, int buildIndex) {
    Value build = readJson(dataDir / "build.json");
    if (buildIndex < 0 || !build.is_object() || !build.contains("scenes") || !build["scenes"].is_array() ||
        static_cast<std::size_t>(buildIndex) >= build["scenes"].size())
        return {};
    const Value& entry = build["scenes"][static_cast<std::size_t>(buildIndex)];
    if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string()) return {};
    const std::string sceneFile = entry["file"].get<std::string>();
    if (!plainName(sceneFile)) return {};

    Walk walk{dataDir, {}, {}};
    walk.value(readJson(dataDir / sceneFile), 0);
    return {walk.sprites.begin(), walk.sprites.end()};
}

std::vector<fs::path> startupPictures(const fs::path& dataDir, const std::vector<fs::path>& artFolders) {
    return pictureFiles(scenePictureNames(dataDir, 0), artFolders);
}

std::vector<fs::path> pictureFiles(const std::vector<std::string>& names,
                                   const std::vector<fs::path>& artFolders) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const std::string& name : names) {
        if (!plainName(name)) continue;
        for (const auto& folder : artFolders) {
            fs::path file = folder / (name + ".png");
            // The error code overload does not throw; a folder that cannot be examined counts as
            // not having the file.
            if (fs::is_regular_file(file, ec)) {
                files.push_back(file);
                break;
            }
        }
    }
    return files;
}

} // namespace platform::app
