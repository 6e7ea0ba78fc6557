/*
 * Loads animation controllers by name: a name is looked up in the cache, checked, turned into a
 * path, read, parsed and stored for the next caller. Controller fields in loaded data go the same
 * way through readAnimationControllerField, which finds the library as a service of the loading
 * engine. Failures leave as exceptions.
 */
#include "platform/anim/animation_library.hpp"

#include "platform/anim/controller_reader.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/json_text.hpp"

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

namespace platform {
namespace {

// Controllers are a few kilobytes; a huge file is a mistake, not a clip.
constexpr std::streamoff kMaxFileBytes = 4 << 20;

// A controller name is a plain file stem: data cannot reach outside the folder.
bool plainName(const std::string& n) {
    // Refusing a leading dot rules out ".." as well as names such as ".hidden".
    if (n.empty() || n.front() == '.') return false;
    return std::none_of(n.begin(), n.end(),
                        [](char ch) { return ch == '/' || ch == '\\' || ch == '\0' || ch == ':'; });
}

std::optional<std::string> readPlainFile(const std::string& path) {
    // Opened at the end, so tellg gives the size; seekg then goes back to the start for reading.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    if (in.tellg() > kMaxFileBytes) throw LoadError(path + ": too big for an animation controller");
    in.seekg(0);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

} // namespace

AnimationLibrary::AnimationLibrary(std::string folder, Engine* engine, FileReader reader)
    : folder_(std::move(folder)), engine_(engine),
      reader_(reader ? std::move(reader) : FileReader(readPlainFile)) {}

ControllerPtr AnimationLibrary::get(const std::string& name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    if (!plainName(name)) throw FieldError("unknown animation '" + name + "'");
    std::string file = pathOf(name);
    std::optional<std::string> text = reader_(file);
    if (!text) throw FieldError("unknown animation '" + name + "' (no file " + file + ")");
    auto controller = std::make_shared<const AnimationController>(
        readAnimationController(parseJsonText(*text, file), name, file, engine_));
    // Reached only after reading and parsing succeeded, so a name that failed is tried again at
    // the next get.
    cache_.emplace(name, controller);
    return controller;
}

ControllerPtr readAnimationControllerField(const Value& j, LoadContext& ctx) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) throw FieldError("an animation controller is named by its file name");
    // Without an engine, or on one without the library service, a named controller is an error,
    // while null was accepted above.
    auto* lib = ctx.engine() ? ctx.engine()->service<AnimationLibrary>() : nullptr;
    if (!lib) throw FieldError("no animations are available here");
    try {
        return lib->get(j.get<std::string>());
    } catch (const LoadError& e) {
        // The scene's loader adds its own file and object in front.
        throw FieldError(e.what());
    }
}

} // namespace platform
