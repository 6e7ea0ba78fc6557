// Every data file the game ships loads the way the game loads it: the scenes
// of the build list (and any other scene file) through the scene loader,
// every template, and every catalogue through its registered type. A failure
// names the file, the object and the field, as the loader reports them.
#include "core/catalogue_codecs.hpp"
#include "language/language_config.hpp"
#include "platform/core/engine.hpp"
#include "platform/data/scene_loader.hpp"
#include "platform/render/picture_library.hpp"
#include "shipped_game.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

namespace fs = std::filesystem;
using namespace platform;
using shipped::dataDir;
using shipped::shippedGame;

namespace {

// Data files below a folder of data/, by their path from data/, sorted.
std::vector<std::string> jsonFilesBelow(const std::string& folder) {
    // Paths come back with forward slashes and the folder itself in front, such as
    // "templates/a/b.json"; stemBelow() counts on that form.
    std::vector<std::string> out;
    std::error_code ec;
    // A missing folder gives an empty list instead of the exception the iterator below would
    // throw, so a caller that needs files must check for an empty result itself.
    if (!fs::is_directory(dataDir() / folder, ec)) return out;
    for (auto& entry : fs::recursive_directory_iterator(dataDir() / folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            out.push_back(entry.path().lexically_relative(dataDir()).generic_string());
    // Directory iteration has no set order; sorting makes failures come out in the same order on
    // every run.
    std::sort(out.begin(), out.end());
    return out;
}

// "templates/a/b.json" below "templates/" -> "a/b".
std::string stemBelow(const std::string& file, const std::string& folder) {
    // The folder is passed without its slash, and the + 1 skips it: for "templates" (9 letters)
    // the cut starts at 10 and leaves "a/b.json", from which the last 5 characters go.
    std::string s = file.substr(folder.size() + 1);
    return s.substr(0, s.size() - std::string(".json").size());
}

// Dereferences the game without a check, so it may only be called once SetUp() has passed.
Engine& engine() {
    return shippedGame().game->engine();
}

// A fatal failure in SetUp() makes GoogleTest skip the test body, so when the data fails to
// install each test reports the stored error and never reaches engine().
class ShippedData : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(shippedGame().game) << shippedGame().error; }
};

} // namespace

TEST_F(ShippedData, EverySceneLoads) {
    const auto& list = engine().buildList();
    ASSERT_FALSE(list.empty()) << "build.json lists no scene";
    // A set, so a scene that the build list and the folder spell the same way is loaded once.
    std::set<std::string> files;
    for (auto& entry : list)
        files.insert(entry.file);
    // A scene file left out of the build list still ships; it must load too.
    for (auto& file : jsonFilesBelow("scenes"))
        files.insert(file);

    SceneLoader loader{DataFolder(dataDir().string())};
    for (auto& file : files) {
        // The try sits inside the loop so that one broken scene doesn't hide the next: a single
        // run reports them all.
        try {
            auto roots = loader.loadScene(engine(), file);
            EXPECT_FALSE(roots.empty()) << file << ": no objects";
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST_F(ShippedData, EveryTemplateLoads) {
    auto files = jsonFilesBelow("templates");
    // Without this a missing or empty folder would pass, as the loop would have nothing to check.
    ASSERT_FALSE(files.empty());
    auto* templates = engine().service<TemplateLibrary>();
    ASSERT_NE(templates, nullptr);
    for (auto& file : files) {
        try {
            EXPECT_TRUE(templates->get(stemBelow(file, "templates"))) << file;
        } catch (const LoadError& e) {
            // A LoadError names its file already; the general handler below has to add it.
            ADD_FAILURE() << e.what();
        } catch (const std::exception& e) {
            ADD_FAILURE() << file << ": " << e.what();
        }
    }
}

TEST_F(ShippedData, EveryCatalogueLoadsAsItsType) {
    using Get = std::function<void(CatalogueLibrary&, const std::string&)>;
    // The type to decode as is a template argument, fixed at compile time, so each value of the
    // "type" field needs its own entry here. A catalogue of a new kind fails below as an unknown
    // type until it is added.
    const std::map<std::string, Get> kinds{
        {"Doughs", [](CatalogueLibrary& l, const std::string& n) { l.get<game::Doughs>(n); }},
        {"Sauces", [](CatalogueLibrary& l, const std::string& n) { l.get<game::Sauces>(n); }},
        {"Cheeses", [](CatalogueLibrary& l, const std::string& n) { l.get<game::Cheeses>(n); }},
        {"Toppings", [](CatalogueLibrary& l, const std::string& n) { l.get<game::Toppings>(n); }},
        {"Seasonings", [](CatalogueLibrary& l, const std::string& n) { l.get<game::Seasonings>(n); }},
        {"Ingridients", [](CatalogueLibrary& l, const std::string& n) { l.get<game::Ingridients>(n); }},
        {"Characters", [](CatalogueLibrary& l, const std::string& n) { l.get<game::Characters>(n); }},
        {"OrdersCombinations",
         [](CatalogueLibrary& l, const std::string& n) { l.get<game::OrdersCombinations>(n); }},
        {"LanguageConfig", [](CatalogueLibrary& l, const std::string& n) { l.get<game::LanguageConfig>(n); }},
    };
    auto* lib = engine().service<CatalogueLibrary>();
    ASSERT_NE(lib, nullptr);

    std::set<std::string> typesSeen;
    for (auto& file : jsonFilesBelow("catalogues")) {
        std::string name = stemBelow(file, "catalogues");
        try {
            // The raw record is read first, only to learn which type to decode it as.
            const Value& record = lib->record(name);
            std::string type = record.value("type", "");
            auto kind = kinds.find(type);
            if (kind == kinds.end()) {
                ADD_FAILURE() << file << ": field 'type': no catalogue type '" << type << "'";
                continue;
            }
            kind->second(*lib, name);
            // Reached only when decoding threw nothing. A kind whose sole file is broken is
            // therefore reported twice: here by its error and after the loop as missing.
            typesSeen.insert(type);
        } catch (const LoadError& e) {
            ADD_FAILURE() << e.what();
        } catch (const std::exception& e) {
            ADD_FAILURE() << file << ": " << e.what();
        }
    }
    // The game holds one asset of each kind.
    for (auto& [type, get] : kinds)
        EXPECT_TRUE(typesSeen.count(type)) << "no catalogue of type " << type << " in data/catalogues/";
}

TEST_F(ShippedData, EveryPictureWasBuilt) {
    auto* pictures = engine().service<PictureLibrary>();
    ASSERT_NE(pictures, nullptr);
    int count = 0;
    for (auto& entry : fs::directory_iterator(dataDir() / "art")) {
        // The source SVGs set which pictures must exist; each is then asked for by its bare name,
        // "logo.svg" as "logo".
        if (entry.path().extension() != ".svg") continue;
        ++count;
        std::string name = entry.path().stem().string();
        try {
            auto sprite = pictures->sprite(name);
            EXPECT_GT(sprite->textureRect().w, 0) << name;
        } catch (const std::exception& e) {
            ADD_FAILURE() << "art/" << name << ".svg: " << e.what();
        }
    }
    // Guards against a folder with no SVG in it, where the loop would check nothing.
    EXPECT_GT(count, 0);
}
