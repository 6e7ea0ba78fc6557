// Loads the game's data files: scenes, templates and the build list, and
// installs the data services on an engine. Every path here is relative to
// the data folder. The full formats are in docs/DATA_FORMAT.md; in short:
//
//   scenes/<Scene>.json   {"objects": [OBJECT, ...]}
//   templates/<name>.json OBJECT
//   build.json            {"scenes": [{"name": "Splash", "file": "scenes/Splash.json"}, ...],
//                          "settings"?: {...the game's own}}
//   OBJECT   {"name", "tag"?, "active"?, "position"? [x,y(,z)], "rotation"? degrees,
//             "scale"? [x,y(,z)], "rect"? {"anchorMin","anchorMax","pivot","position","size"},
//             "survives"?, "components"? [{"type": "Name", "enabled"?, <fields>...}],
//             "children"? [OBJECT, ...]}
//          | {"template": "name", <name/tag/active/position/rotation/scale/rect/survives>?,
//             "set"? {"<path below the root>": {<placement>?, "Type": {<fields>}...}}}
//
// Unknown keys are errors. Any error stops the load with one LoadError
// naming the file, the object path and the field.
#pragma once

#include "platform/core/engine.hpp"
#include "platform/data/data_folder.hpp"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class SceneLoader {
  public:
    explicit SceneLoader(DataFolder folder = DataFolder()) : folder_(std::move(folder)) {}

    const DataFolder& folder() const { return folder_; }

    // The roots of a scene file, detached (nothing has woken yet), with
    // every reference resolved. Template instances and catalogue fields use
    // the engine's services, so install first.
    std::vector<std::unique_ptr<SceneObject>> loadScene(Engine& engine, const std::string& file) const;
    // One OBJECT file (a template), detached, references resolved.
    std::unique_ptr<SceneObject> loadObjectFile(Engine& engine, const std::string& file) const;
    // Checks that every listed scene file exists.
    std::vector<BuildEntry> loadBuildList(const std::string& file = "build.json") const;

    // Reads build.json into the engine's build list, makes this loader its
    // scene builder, and sets the services DataFolder, TemplateLibrary
    // (a TemplateFiles) and CatalogueLibrary. Throws LoadError (and changes
    // nothing) when the build list cannot be read.
    void install(Engine& engine) const;

  private:
    DataFolder folder_;
};

} // namespace platform
