// The templates of data/templates/<name>.json, as the engine's
// TemplateLibrary service. Each file is read once, on first use, into a
// detached prototype that is never attached to the engine (so its
// behaviours never wake); Engine::instantiate copies it.
#pragma once

#include "platform/core/template.hpp"
#include "platform/data/data_folder.hpp"

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace platform {

class Engine;

class TemplateFiles : public TemplateLibrary {
  public:
    TemplateFiles(Engine& engine, DataFolder folder);

    // Throws FieldError "unknown template" when there is no such file, and
    // LoadError naming the template's file for bad data inside it. A
    // template that needs itself, directly or through others, is an error.
    TemplateRef get(const std::string& name) override;

    std::size_t loadedCount() const { return cache_.size(); }

  private:
    Engine& engine_;
    DataFolder folder_;
    std::unordered_map<std::string, TemplateRef> cache_;
    std::unordered_set<std::string> loading_;
};

} // namespace platform
