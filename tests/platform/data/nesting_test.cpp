// Nesting is bounded: a file nesting objects deeper than the documented
// depth stops with a clear error instead of running off the stack, and a
// tree at the bound still loads.
#include "platform/core/engine.hpp"
#include "platform/core/scene_object.hpp"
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

// Has to agree with the loader's own limit. The expected text below spells out 256 and L255, so a
// new limit means changing those strings as well.
constexpr int kMaxDepth = 256;

// A scene whose one root has `levels` objects in a chain, root included.
std::string chain(int levels) {
    // For 2 levels the result is {"objects": [{"name": "L0", "children": [{"name": "L1"}]}]}.
    // Built by loops, not recursion, so 20000 levels cost the test no stack.
    std::string text = R"({"objects": [)";
    for (int i = 0; i < levels; ++i) {
        if (i > 0) text += R"(, "children": [)";
        text += R"({"name": "L)" + std::to_string(i) + "\"";
    }
    // Closes from the inside out: each object but the outermost also ends the "children" list that
    // holds it. The outermost one's list is the root list, closed by the return.
    for (int i = 0; i < levels; ++i)
        text += i + 1 < levels ? "}]" : "}";
    return text + "]}";
}

class Nesting : public ::testing::Test {
  protected:
    fs::path dir;
    void SetUp() override {
        registerDataTestClasses();
        dir = fs::temp_directory_path() / ("pizza-nesting-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::copy(fixtureData(), dir, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<std::unique_ptr<SceneObject>> load(int levels) {
        std::ofstream(dir / "scenes/Deep.json", std::ios::trunc) << chain(levels);
        SceneLoader loader{DataFolder(dir.string())};
        loader.install(engine);
        return loader.loadScene(engine, "scenes/Deep.json");
    }
    // A member, so it outlives the roots that load returns to a test.
    Engine engine;
};

int depthOf(const SceneObject& o) {
    int d = 1;
    // Following the first child is enough because chain gives no object more than one.
    for (const SceneObject* c = &o; c->childCount() > 0; c = c->child(0))
        ++d;
    return d;
}

} // namespace

TEST_F(Nesting, ATreeAtTheBoundLoadsWithItsFullPath) {
    auto roots = load(kMaxDepth);
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(depthOf(*roots[0]), kMaxDepth);
}

TEST_F(Nesting, DeeperStopsWithAClearErrorAtTheObjectWhoseChildrenGoTooFar) {
    // 257 is the first depth past the bound; 20000 shows that reading stops there, with the same
    // last object named, however deep the file goes.
    for (int levels : {kMaxDepth + 1, 20000}) {
        try {
            load(levels);
            ADD_FAILURE() << levels << " levels loaded";
        } catch (const LoadError& e) {
            std::string m = e.what();
            EXPECT_NE(m.find("Deep.json: object 'L0/L1/L2/"), std::string::npos) << m.substr(0, 200);
            EXPECT_NE(m.find("/L255': field 'children': objects nest deeper than 256 levels"), std::string::npos)
                << m.substr(m.size() > 200 ? m.size() - 200 : 0);
        }
    }
}
