/*
 * Checks one data file by putting its text through the loaders the game uses, on an engine the
 * constructor builds once. Scenes, templates and catalogues are written as Checked.json into an
 * overlay folder, made on the first use of a kind, and read back from there; animations are parsed
 * straight from memory. A LoadError comes back as text, so one object can check many files in
 * turn.
 */
#include "app/data_check.hpp"

#include "app/game_modules.hpp"
#include "core/catalogue_codecs.hpp"
#include "core/catalogues.hpp"
#include "platform/anim/animation_library.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/data/catalogue_library.hpp"
#include "platform/data/scene_loader.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>

namespace fs = std::filesystem;

namespace platform::app {
namespace {

constexpr std::pair<DataKind, const char*> kFolders[] = {{DataKind::Scene, "scenes"},
                                                         {DataKind::Template, "templates"},
                                                         {DataKind::Catalogue, "catalogues"},
                                                         {DataKind::Animation, "animations"}};

const char* folderName(DataKind kind) {
    for (auto& [k, name] : kFolders)
        if (k == kind) return name;
    return "";
}

using Decode = std::function<void(CatalogueLibrary&, const std::string&)>;

// The decoded catalogue is dropped: the call is made for the errors decoding may raise.
template <class T>
Decode decodeAs() {
    return [](CatalogueLibrary& l, const std::string& name) { l.get<T>(name); };
}

// The catalogue types by the "type" a record names.
const std::map<std::string, Decode>& catalogueKinds() {
    static const std::map<std::string, Decode> kinds{
        {"Doughs", decodeAs<game::Doughs>()},
        {"Sauces", decodeAs<game::Sauces>()},
        {"Cheeses", decodeAs<game::Cheeses>()},
        {"Toppings", decodeAs<game::Toppings>()},
        {"Seasonings", decodeAs<game::Seasonings>()},
        {"Ingridients", decodeAs<game::Ingridients>()},
        {"Characters", decodeAs<game::Characters>()},
        {"OrdersCombinations", decodeAs<game::OrdersCombinations>()},
    };
    return kinds;
}

} // namespace

std::optional<DataKind> dataKindNamed(std::string_view folder) {
    for (auto& [kind, name] : kFolders)
        if (folder == name) return kind;
    return std::nullopt;
}

// The shipped path is made absolute because folderFor links to entries under it: a link holding
// the relative target data/scenes would be looked up from the link's own folder, not the working
// directory.
DataCheck::DataCheck(const std::string& dataDir, const std::string& workDir)
    : shipped_(fs::absolute(dataDir).string()) {
    Log::setEnabled(false);
    GameConfig config;
    config.mode = RunMode::Headless;
    config.dataDir = shipped_;
    config.registerGameClasses = registerGameClasses;
    game_ = std::make_unique<Game>(config);
    if (!workDir.empty()) {
        root_ = fs::absolute(workDir).string();
        // folderFor keeps an overlay that already exists, so a leftover one would carry the links
        // of an earlier run.
        fs::remove_all(root_);
        fs::create_directories(root_);
        return;
    }
    std::string pattern = (fs::temp_directory_path() / "pizza-data-check-XXXXXX").string();
    // mkdtemp replaces the X's inside pattern itself, so afterwards it holds the real name.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for the checked files");
    root_ = pattern;
}

DataCheck::~DataCheck() {
    // Members are destroyed only after this body, so without the reset the folder would go while
    // the game still lived.
    game_.reset();
    std::error_code ec;
    fs::remove_all(root_, ec);
}

// <root>/<kind>/ holds links to every shipped entry but the kind's folder,
// which is a folder of links to the shipped files beside the checked one.
std::string DataCheck::folderFor(DataKind kind) {
    // For a scene, root_/scenes holds the links and a real folder scenes, so the checked file is
    // root_/scenes/scenes/Checked.json.
    const fs::path data = fs::path(root_) / folderName(kind);
    if (fs::exists(data)) return data.string();
    fs::create_directories(data);
    // The kind's own folder is left out because it must be real: through a link, Checked.json
    // would land among the shipped files.
    for (const auto& entry : fs::directory_iterator(shipped_))
        if (entry.path().filename() != folderName(kind))
            fs::create_directory_symlink(entry.path(), data / entry.path().filename());
    const fs::path own = data / folderName(kind);
    fs::create_directories(own);
    if (fs::is_directory(fs::path(shipped_) / folderName(kind)))
        for (const auto& entry : fs::directory_iterator(fs::path(shipped_) / folderName(kind))) {
            if (entry.is_directory())
                fs::create_directory_symlink(entry.path(), own / entry.path().filename());
            else
                fs::create_symlink(entry.path(), own / entry.path().filename());
        }
    return data.string();
}

std::optional<std::string> DataCheck::load(DataKind kind, std::string_view text) {
    Engine& engine = game_->engine();
    try {
        if (kind == DataKind::Animation) {
            const std::string copy(text);
            // The reader ignores the name and returns the text, so no file is written; copy is
            // declared first and so outlives the library that refers to it.
            AnimationLibrary library("animations", &engine, [&copy](const std::string&) { return copy; });
            library.get("Checked");
            return std::nullopt;
        }
        const std::string folder = folderFor(kind);
        const std::string file = std::string(folderName(kind)) + "/Checked.json";
        // The unnamed stream is closed at the end of this statement, so the text is written out
        // before the loader opens the file.
        std::ofstream(fs::path(folder) / file, std::ios::binary | std::ios::trunc) << text;
        const SceneLoader loader{DataFolder(folder)};
        if (kind == DataKind::Scene) {
            loader.loadScene(engine, file);
        } else if (kind == DataKind::Template) {
            loader.loadObjectFile(engine, file);
        } else {
            // A library of its own each time: the game's keeps what it decoded once.
            auto library = std::make_shared<CatalogueLibrary>(&engine, DataFolder(folder));
            engine.setService(library);
            game::registerCatalogueTypes(engine);
            const Value& record = library->record("Checked");
            // A record whose type is "Doughs" is decoded as game::Doughs; with a missing,
            // non-string or unknown type, reading the record is the whole check.
            const Value* type = record.is_object() && record.contains("type") ? &record["type"] : nullptr;
            if (type && type->is_string())
                if (auto found = catalogueKinds().find(type->get<std::string>());
                    found != catalogueKinds().end())
                    found->second(*library, "Checked");
        }
    } catch (const LoadError& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

} // namespace platform::app
