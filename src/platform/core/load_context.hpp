// What a data file being read needs while its fields are filled in: where
// it came from (for error messages), the engine's services (pictures,
// templates, catalogues) and the deferred fix-ups that resolve object paths
// once the whole tree exists. Also the map used when copying a tree, so that
// references inside the copy point at the copy.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class Engine;
class SceneObject;
class Trackable;

// A data file that cannot be loaded. The message names the file, the object
// path and the field.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Thrown by field readers with what is wrong; the loader adds where.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LoadContext {
public:
    LoadContext(Engine* engine, std::string file) : engine_(engine), file_(std::move(file)) {}

    Engine* engine() const { return engine_; }
    const std::string& file() const { return file_; }

    // Where the reader is now, for messages.
    std::string objectPath;
    std::string field;

    // Objects that paths in this file are resolved against: the scene's
    // roots, or the template's root (whose own name may start a path or not).
    std::vector<SceneObject*> roots;
    SceneObject* resolvePath(std::string_view path) const; // throws FieldError

    // Runs after the whole tree is built; keeps the place for its errors.
    void defer(std::function<void()> fixup);
    void runFixups(); // throws LoadError

    [[noreturn]] void fail(const std::string& what) const;
    std::string where() const;

private:
    struct Fixup {
        std::string objectPath, field;
        std::function<void()> run;
    };
    Engine* engine_;
    std::string file_;
    std::vector<Fixup> fixups_;
};

// Original -> copy, for references while copying a tree.
struct Remap {
    std::unordered_map<const Trackable*, Trackable*> map;
    template <class T>
    T* operator()(T* p) const {
        if (!p) return nullptr;
        auto it = map.find(p);
        return it == map.end() ? p : static_cast<T*>(it->second);
    }
};

} // namespace platform
