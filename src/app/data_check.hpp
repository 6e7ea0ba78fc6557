// Loads one data file the way the game loads its kind (a scene, a template,
// a catalogue, an animation controller), on the game built once, headless,
// with the game's classes over a data folder. The file stands in a folder of
// its own among links to the shipped files, so what it names (templates,
// catalogues, pictures) is found as in the game. Used by the fuzz targets
// and by tools/mutate_data.py (through tools/data_check).
#pragma once

#include "app/game_setup.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::app {

enum class DataKind { Scene, Template, Catalogue, Animation };

// "scenes", "templates", "catalogues", "animations"; nullopt for another word.
std::optional<DataKind> dataKindNamed(std::string_view folder);

class DataCheck {
public:
    // `dataDir` is a built data folder (pictures made); the log is switched off.
    // The checked files stand in `workDir`, emptied first (a fresh temporary
    // folder when empty); a fuzzer that ends without running destructors
    // then leaves one folder behind, the next run's.
    explicit DataCheck(const std::string& dataDir, const std::string& workDir = {});
    ~DataCheck();
    DataCheck(const DataCheck&) = delete;
    DataCheck& operator=(const DataCheck&) = delete;

    // Loads `text` as <kind's folder>/Checked.json: nullopt when it loads,
    // else the LoadError's message. Anything else it throws goes out.
    std::optional<std::string> load(DataKind kind, std::string_view text);

    Game& game() { return *game_; }

private:
    std::string folderFor(DataKind kind);

    std::string shipped_;
    std::string root_; // the overlay folders, one per kind, made on first use
    std::unique_ptr<Game> game_;
};

} // namespace platform::app
