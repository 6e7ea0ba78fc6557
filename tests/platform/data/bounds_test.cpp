// Numbers that place an object (position, rotation, scale, rect) are finite
// and within their documented spans; anything else stops the load with the
// file, the object and the key.
#include "platform/core/engine.hpp"
#include "platform/data/scene_loader.hpp"
#include "test_classes.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace platform;
using namespace datatest;
namespace fs = std::filesystem;

namespace {

// Loads scenes/Bad.json holding `text` from a copy of the fixture data and
// returns the load error's message (empty when it loaded).
class BadScene : public ::testing::Test {
  protected:
    fs::path dir;
    void SetUp() override {
        registerDataTestClasses();
        dir = fs::temp_directory_path() / ("pizza-bounds-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::copy(fixtureData(), dir, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string loadError(const std::string& text) {
        std::ofstream(dir / "scenes/Bad.json", std::ios::trunc) << text;
        Engine engine;
        SceneLoader loader{DataFolder(dir.string())};
        try {
            loader.install(engine);
            registerTestCatalogues(engine);
            loader.loadScene(engine, "scenes/Bad.json");
        } catch (const LoadError& e) {
            return e.what();
        }
        return {};
    }
};

// Room holds a child Pan with these keys.
std::string panWith(const std::string& keys) {
    return R"({"objects": [{"name": "Room", "children": [{"name": "Pan", )" + keys + "}]}]}";
}

struct Case {
    const char* keys;
    const char* field;
};

} // namespace

TEST_F(BadScene, PlacementOutsideItsSpanNamesTheObjectAndTheKey) {
    const Case cases[] = {
        {R"("position": [1e30, 0])", "field 'position'"},
        {R"("position": [0, 0, -1e30])", "field 'position'"},
        {R"("rotation": 1e20)", "field 'rotation'"},
        {R"("rotation": -1e300)", "field 'rotation'"},
        {R"("scale": [1e5, 1])", "field 'scale'"},
        {R"("scale": [1, 1, 1e300])", "field 'scale'"},
        {R"("rect": {"position": [0, 1e9]})", "field 'rect.position'"},
        {R"("rect": {"size": [1e300, 1]})", "field 'rect.size'"},
    };
    for (const auto& c : cases) {
        std::string message = loadError(panWith(c.keys));
        EXPECT_NE(message.find("Bad.json"), std::string::npos) << c.keys << ": " << message;
        EXPECT_NE(message.find("object 'Room/Pan'"), std::string::npos) << c.keys << ": " << message;
        EXPECT_NE(message.find(c.field), std::string::npos) << c.keys << ": " << message;
        EXPECT_NE(message.find("out of range"), std::string::npos) << c.keys << ": " << message;
    }
    // Past what a double holds there is no number at all, and no object read yet.
    for (const char* keys : {R"("rotation": 1e999)", R"("position": [0, 0, -1e400])"}) {
        std::string message = loadError(panWith(keys));
        EXPECT_NE(message.find("Bad.json: malformed JSON"), std::string::npos) << keys << ": " << message;
    }
    EXPECT_EQ(loadError(panWith(R"("position": [-1e6, 1e6], "rotation": -720, "scale": [-2, 1e4])")), "")
        << "the ends of each span and ordinary values load";
}

TEST_F(BadScene, AWholeNumberThatWouldWrapNamesTheComponentField) {
    std::string message = loadError(
        R"({"objects": [{"name": "Room", "children": [{"name": "Pan", "components": [{"type": "Everything", "count": 4294967298}]}]}]})");
    for (const char* part : {"Bad.json", "object 'Room/Pan'", "field 'Everything.count'", "out of range"})
        EXPECT_NE(message.find(part), std::string::npos) << part << " not in: " << message;
}
