// Where animation controllers come from: <folder>/<name>.json, parsed and
// checked once, then shared by name. An engine service, set by
// installAnimation. The file reader can be replaced so that a packaged
// build reads from its own assets; by default it reads plain files.
#pragma once

#include "platform/anim/animation_controller.hpp"

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

namespace platform {

class Engine;

class AnimationLibrary {
  public:
    // The file's text, or nothing when there is no such file.
    using FileReader = std::function<std::optional<std::string>(const std::string& path)>;

    // `engine` gives the values of animated fields their services while
    // they are checked (pictures by name); it may be null.
    explicit AnimationLibrary(std::string folder, Engine* engine = nullptr, FileReader reader = {});

    // Throws FieldError "unknown animation 'x'" when there is no such file,
    // and LoadError naming the file and the place for a bad one (malformed
    // JSON: "<file>:<line>:<column>: malformed JSON: ...").
    ControllerPtr get(const std::string& name);

    const std::string& folder() const { return folder_; }
    std::string pathOf(const std::string& name) const { return folder_ + "/" + name + ".json"; }

  private:
    std::string folder_;
    Engine* engine_;
    FileReader reader_;
    std::unordered_map<std::string, ControllerPtr> cache_;
};

} // namespace platform
