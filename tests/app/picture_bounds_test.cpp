// Pictures whose size data sets (text boxes, masks, raw images) are bounded:
// past the bound is a load error naming the file, the object and the field;
// a picture that would still be too large in a frame (code or scaling made it
// so) is refused with a warning naming its object; and a picture that fails
// to draw costs that picture, never the game.
#include "app/game_setup.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/data/scene_loader.hpp"
#include "platform/render/painter.hpp"
#include "platform/render/text.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <new>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace platform;
using namespace platform::app;

namespace {

class PictureBounds : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEnabled(false);
        listener = Log::addListener([this](LogKind kind, std::string_view line) {
            if (kind == LogKind::Warning) warnings.emplace_back(line);
        });
        dir = fs::temp_directory_path() / ("pizza-picture-bounds-" + std::to_string(::getpid()));
        fs::create_directories(dir / "scenes");
        config.mode = RunMode::Headless;
        config.screen = {270, 480};
        config.dataDir = std::string(PIZZA_SOURCE_DIR) + "/tests/scripts/fixture_data";
        config.testClasses = true;
        game = std::make_unique<Game>(config);
    }
    void TearDown() override {
        game.reset();
        Log::removeListener(listener);
        Log::setEnabled(true);
        fs::remove_all(dir);
    }

    // Loads scenes/Bad.json holding one object "Room/Label" with `keys`;
    // the load error's message, empty when it loaded.
    std::string loadError(const std::string& keys) {
        std::ofstream(dir / "scenes/Bad.json", std::ios::trunc)
            << R"({"objects": [{"name": "Room", "children": [{"name": "Label", )" << keys << "}]}]}";
        try {
            SceneLoader{DataFolder(dir.string())}.loadScene(game->engine(), "scenes/Bad.json");
        } catch (const LoadError& e) {
            return e.what();
        }
        return {};
    }

    bool warned(const std::string& part) const {
        for (auto& w : warnings)
            if (w.find(part) != std::string::npos) return true;
        return false;
    }

    int listener = 0;
    std::vector<std::string> warnings;
    fs::path dir;
    GameConfig config;
    std::unique_ptr<Game> game;
};

struct Case {
    const char* keys;
    const char* field; // empty: loads
};

// Draws nothing: it runs out of memory, as a picture far too large would.
struct StarvedPicture : Component, Drawable {
    void paint(Painter&) const override { throw std::bad_alloc(); }
};

} // namespace

TEST_F(PictureBounds, ARectangleTooLargeForItsPictureIsALoadError) {
    const Case cases[] = {
        {R"("rect": {"size": [100000, 100000]}, "components": [{"type": "Text", "text": "hi"}])",
         "rect.size"},
        {R"("rect": {"size": [10, 5000]}, "components": [{"type": "Mask"}])", "rect.size"},
        {R"("rect": {"size": [-5000, 10]}, "components": [{"type": "RawImage"}])", "rect.size"},
        {R"("rect": {"size": [100, 40]}, "components": [{"type": "Text", "fontSize": 100000}])",
         "Text.fontSize"},
        // A stretched rectangle is smaller than its parent: negative sizes pass.
        {R"("rect": {"size": [-40, 4096]}, "components": [{"type": "Text", "text": "hi"}])", ""},
        // Only what makes a picture is bounded by it.
        {R"("rect": {"size": [100000, 100000]})", ""},
    };
    for (const Case& c : cases) {
        const std::string error = loadError(c.keys);
        if (!*c.field) {
            EXPECT_EQ(error, "") << c.keys;
            continue;
        }
        EXPECT_NE(error.find("scenes/Bad.json"), std::string::npos) << error;
        EXPECT_NE(error.find("Room/Label"), std::string::npos) << error;
        EXPECT_NE(error.find(std::string("field '") + c.field + "'"), std::string::npos) << error;
    }
}

TEST_F(PictureBounds, TextTooLargeForAFrameIsRefusedWithItsObjectNamed) {
    game->start();
    Engine& engine = game->engine();
    auto o = std::make_unique<SceneObject>("Huge");
    o->rect = RectLayout{};
    o->rect->sizeDelta = {100000, 100000}; // set by code: no load check saw it
    Text& text = o->add<Text>();
    text.text = "hello";
    engine.addRoot(std::move(o));

    EXPECT_NO_THROW(engine.step(1.0f / 60, true));
    EXPECT_TRUE(warned("text on 'Huge'")) << (warnings.empty() ? "no warning" : warnings.back());
    ASSERT_TRUE(text.rendered());
    EXPECT_EQ(text.rendered()->width(), 0);
    // Refused once, not again each frame.
    const std::size_t seen = warnings.size();
    engine.step(1.0f / 60, true);
    EXPECT_EQ(warnings.size(), seen);
}

TEST_F(PictureBounds, APictureThatFailsToDrawCostsThatPictureNotTheGame) {
    game->start();
    Engine& engine = game->engine();
    auto o = std::make_unique<SceneObject>("Starved");
    o->add<StarvedPicture>();
    engine.addRoot(std::move(o));
    for (int frame = 0; frame < 2; ++frame)
        EXPECT_NO_THROW(engine.step(1.0f / 60, true));
    EXPECT_TRUE(warned("paint on Starved failed")) << (warnings.empty() ? "no warning" : warnings.back());
}
